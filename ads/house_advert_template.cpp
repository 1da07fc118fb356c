#include "ads/house_advert_template.hpp"

#include <string>

#include "ads/house_advert.hpp"
#include "common/canvas_order.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/shadow.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// Canvas units; the middle column is laid out around the screen's centre and fits the
// 1080 × 1920 reference, which always fits the screen.
constexpr engine::Vec2 kCardSize{280, 410};
/// The white frame's rim around a card. The frame is the stretched "panel", whose rounded corners
/// grow with it (about a fifth of each side): the rim must be wide enough for the card's square
/// corners to stay inside them, so the card sits in its frame and none of its corners pokes out.
constexpr engine::Vec2 kCardRim{24, 32};
// Measured between the centres of neighbouring cards. A frame is 300 + 28 = 328 wide, which leaves
// 2 units between frames, and the row of three takes 2 * 330 + 328 = 988 of the 1080 units.
constexpr float kCardGap = 330;
// Used for the cards and for the glow, which keeps the two centred on each other.
constexpr float kCardsY = 90;
constexpr float kCornerButton = 120;
constexpr float kBarWidth = 820;

// Also the first colour of each card, until the miniature puts the level's own background colour
// there.
constexpr engine::Color kBackdrop{0.11f, 0.08f, 0.18f, 1};
constexpr engine::Color kGlow{0.45f, 0.3f, 0.75f, 0.35f};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kSoft{0.86f, 0.82f, 0.95f, 1};
constexpr engine::Color kAccent{1, 0.62f, 0.25f, 1};
constexpr engine::Color kBarBack{1, 1, 1, 0.16f};
constexpr engine::Color kCardFrame{1, 1, 1, 0.9f};
constexpr engine::Color kShade{0, 0, 0, 0.35f};

/// `prefix` followed by `number` (appended, which keeps g++ 12's -Wrestrict quiet).
std::string Numbered(std::string prefix, int number) {
  prefix += std::to_string(number);
  return prefix;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  return parent.scene().CreateObject(name, &parent);
}

// `position` places the text's centre relative to `anchor`, a point given as fractions of the
// parent: {0.5, 0.5} is its middle. The label is returned so that a caller can keep a reference to
// it.
engine::TextLabel& Text(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        float fontSize, engine::Color color, bool bold = true) {
  engine::GameObject& object = Child(parent, name);
  AddCenteredRect(object, anchor, position, size);
  engine::TextLabel& label = AddLabel(object, text, fontSize, color, bold);
  object.AddComponent<engine::Shadow>().color = kShade;
  return label;
}

void BuildCards(engine::GameObject& column, HouseAdvert& advert) {
  for (int i = 0; i < HouseAdvert::kMiniatures; ++i) {
    float x = (float(i) - float(HouseAdvert::kMiniatures - 1) / 2) * kCardGap;
    engine::GameObject& frame = Child(column, Numbered("house-advert-frame-", i));
    AddCenteredRect(frame, {0.5f, 0.5f}, {x, kCardsY}, kCardSize + kCardRim * 2);
    AddImage(frame, UiSprite(frame, "panel"), kCardFrame);
    engine::GameObject& card = Child(frame, Numbered("house-advert-card-", i));
    AddCenteredRect(card, {0.5f, 0.5f}, {0, 0}, kCardSize);
    AddImage(card, {}, kBackdrop);
    card.AddComponent<engine::RectMask2D>();
    engine::GameObject& number = Child(frame, Numbered("house-advert-number-", i));
    AddCenteredRect(number, {0.5f, 0}, {0, -46}, {200, 60});
    AddLabel(number, Numbered("#", i + 1), 44, kSoft);
    advert.cards.push_back(card.ref());
  }
}

void BuildCorner(engine::GameObject& root, HouseAdvert& advert) {
  // The countdown, top left: the seconds left in a ring.
  engine::GameObject& ring = Child(root, "house-advert-countdown");
  AddCenteredRect(ring, {0, 1}, {100, -100}, {kCornerButton, kCornerButton});
  AddImage(ring, ArtSprite(ring, "field", "ball"), kBarBack);
  advert.ring = ring.ref();
  advert.countdown =
      Text(ring, "house-advert-seconds", {0.5f, 0.5f}, {0, 0}, {120, 100}, "5", 64, kWhite)
          .ref<engine::TextLabel>();

  engine::GameObject& sponsor = Child(root, "house-advert-sponsor");
  AddCenteredRect(sponsor, {0, 1}, {330, -100}, {300, 60});
  AddLabel(sponsor, Tr("Advert"), 40, kSoft, false).alignment = engine::TextLabel::Alignment::kLeft;

  // The close button, top right, there from the start.
  engine::GameObject& close = Child(root, HouseAdvert::kCloseButton);
  AddCenteredRect(close, {1, 1}, {-100, -100}, {kCornerButton, kCornerButton});
  advert.closeImage = AddImage(close, ArtSprite(close, "field", "ball"), {1, 1, 1, 0.22f}, true)
                          .ref<engine::Image>();
  auto& button = close.AddComponent<engine::Button>();
  engine::Ref<HouseAdvert> self = advert.ref<HouseAdvert>();
  button.AddClickHandler([self] {
    if (HouseAdvert* shown = self.Get()) shown->Close();
  });
  Text(close, "house-advert-close-text", {0.5f, 0.5f}, {0, 2}, {120, 100}, "X", 60, kWhite);
}

void BuildHouseAdvert(engine::GameObject& root) {
  root.SetName("house-advert");
  root.AddComponent<engine::Canvas>().sortingOrder = CanvasOrder::kAdvert;
  root.AddComponent<engine::RectTransform>();
  auto& advert = root.AddComponent<HouseAdvert>();

  // Opaque and catching the pointer: nothing under the advert can be seen or pressed.
  engine::GameObject& backdrop = Child(root, "house-advert-backdrop");
  backdrop.AddComponent<engine::RectTransform>().Stretch();
  AddImage(backdrop, {}, kBackdrop, true);

  engine::GameObject& column = Child(root, "house-advert-column");
  // The column keeps the reference size around the centre, so the offsets below hold on a screen
  // of another shape.
  AddCenteredRect(column, {0.5f, 0.5f}, {0, 0}, engine::Canvas::kReferenceResolution);
  engine::GameObject& glow = Child(column, "house-advert-glow");
  AddCenteredRect(glow, {0.5f, 0.5f}, {0, kCardsY}, {1300, 1300});
  AddImage(glow, ArtSprite(glow, "field", "glow"), kGlow);

  Text(column, "house-advert-game", {0.5f, 0.5f}, {0, 690}, {1000, 130}, "BRICKFALL", 118, kWhite);
  // Empty until HouseAdvert::OnCreated writes the pack's name; the line under the cards is filled
  // in the same way.
  advert.title =
      Text(column, "house-advert-title", {0.5f, 0.5f}, {0, 560}, {1000, 100}, "", 76, kAccent)
          .ref<engine::TextLabel>();
  BuildCards(column, advert);
  advert.line =
      Text(column, "house-advert-line", {0.5f, 0.5f}, {0, -300}, {940, 180}, "", 60, kWhite)
          .ref<engine::TextLabel>();

  engine::GameObject& bar = Child(column, "house-advert-bar");
  AddCenteredRect(bar, {0.5f, 0.5f}, {0, -560}, {kBarWidth, 26});
  AddImage(bar, {}, kBarBack);
  engine::GameObject& fill = Child(bar, "house-advert-progress");
  // Both anchors start at the left edge and no width is added, so the fill is invisible at first.
  // ShowTime then raises anchorMax.x, and 0.5 makes it 410 of the bar's 820 units.
  auto& fillRect = AddRect(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  AddImage(fill, {}, kAccent);
  advert.progress = fillRect.ref<engine::RectTransform>();
  advert.caption =
      Text(column, "house-advert-caption", {0.5f, 0.5f}, {0, -640}, {960, 90}, "", 44, kSoft, false)
          .ref<engine::TextLabel>();

  // Built on the root, not the column, so that these parts follow the real corners of the screen.
  BuildCorner(root, advert);
}

}  // namespace

void RegisterHouseAdvertTemplate(engine::Resources& resources) {
  resources.RegisterTemplate(HouseAdvert::kTemplate, BuildHouseAdvert);
}

}  // namespace brickfall
