/*
 * Builds the menu's hearts and locked-level dialogs and the small pieces of a level preview, and
 * registers each builder under a resource path. Both dialogs are put together the same way: a
 * shared frame and title, an icon near the top, body text, then an advert button and a close
 * button at the foot. In the hearts dialog the labels are handed to components as refs, so that
 * those components can reach the text. Registration only stores the builders, so it has to come
 * before one of the paths is asked for.
 */
#include "menu/menu_templates.hpp"

#include <string>

#include "common/advert_button.hpp"
#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/shadow.hpp"
#include "flow/get_hearts_button.hpp"
#include "flow/get_hearts_window.hpp"
#include "menu/level_item.hpp"
#include "menu/level_item_template.hpp"
#include "playfield/minified_brick.hpp"
#include "state/rewarded_ad_service.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kPanelColor{1, 0.97f, 0.93f, 1};
constexpr engine::Color kTextColor{0.27f, 0.21f, 0.33f, 1};
constexpr engine::Color kCloseColor{0.55f, 0.62f, 1, 1};
// The parts are laid out for this height of 720: title from 50 to 150 below the top, icon to about
// 310, body text from 335 to 505, foot buttons from 520. The body hangs from the panel's middle
// and the others from its edges, so a shorter panel pushes them into each other.
constexpr engine::Vec2 kPanelSize{880, 720};
/// The two buttons along the dialog's foot, canvas units: the advert's and the close button.
constexpr engine::Vec2 kFootButtonSize{370, 140};
// Distance of a button's centre from the panel's middle, the advert at minus and the close button
// at plus. With a width of 370 each covers 15 to 385 on its side, which leaves 30 between them and
// 55 to the panel's edge.
constexpr float kFootButtonX = 200;
constexpr float kFootButtonY = 130;

/// A dialog with a panel that slides in under its title; returns the panel.
engine::GameObject& BuildDialog(engine::GameObject& root, const std::string& name,
                                const std::string& title) {
  engine::Scene& scene = root.scene();
  engine::GameObject& panel = BuildDialogFrame(root, name, kPanelSize, kPanelColor);
  engine::GameObject& heading = scene.CreateObject(name + "-title", &panel);
  // Stretched along the top edge, so the width is relative to the panel's: 880 - 80 = 800, or 40
  // units in from each side.
  AddRect(heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 100});
  AddLabel(heading, title, 72, kTextColor);
  return panel;
}

/// The dialog's body text.
engine::TextLabel& AddBodyText(engine::GameObject& panel, const std::string& name,
                               const std::string& text) {
  engine::GameObject& body = panel.scene().CreateObject(name, &panel);
  AddRect(body, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -60}, {-120, 170});
  return AddLabel(body, text, 50, kTextColor, false);
}

/// The close button `name`, at the right of the dialog's foot: it closes the dialog and takes
/// its back action off the stack.
void AddCloseButton(engine::GameObject& panel, engine::GameObject& root, const std::string& name,
                    const std::string& caption) {
  engine::Scene& scene = panel.scene();
  engine::GameObject& close = scene.CreateObject(name, &panel);
  AddCenteredRect(close, {0.5f, 0}, {kFootButtonX, kFootButtonY}, kFootButtonSize);
  AddImage(close, UiSprite(close, "button"), kCloseColor, true);
  auto& button = close.AddComponent<engine::Button>();
  engine::GameObject& text = scene.CreateObject(name + "-text", &close);
  text.AddComponent<engine::RectTransform>().Stretch();
  AddLabel(text, caption, 58, {1, 1, 1, 1});
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.25f};

  // The handler is given the root and not the panel, since the whole dialog is to close.
  button.AddClickHandler(CloseDialogClick(root));
}

// `position` runs from the middle of the panel's top edge to the icon's centre, so y is negative
// on the way down. The image starts white, which leaves the sprite's own colours; a caller may
// tint it afterwards.
engine::GameObject& AddIcon(engine::GameObject& panel, const std::string& name,
                            const std::string& sprite, engine::Vec2 position, float size) {
  engine::GameObject& icon = panel.scene().CreateObject(name, &panel);
  AddCenteredRect(icon, {0.5f, 1}, position, {size, size});
  AddImage(icon, UiSprite(icon, sprite), {1, 1, 1, 1});
  return icon;
}

// The heart spans -135 to 15 around the panel's middle, and the count starts at 30 and grows to
// the right from there. The count and the offer are built with placeholder texts, and
// GetHeartsButton and GetHeartsWindow receive the refs to these labels.
void BuildHeartsDialog(engine::GameObject& root) {
  engine::GameObject& panel = BuildDialog(root, "hearts-dialog", Tr("More lives"));
  engine::Scene& scene = panel.scene();
  AddIcon(panel, "hearts-dialog-heart", "heart", {-60, -230}, 150);
  engine::GameObject& count = scene.CreateObject("hearts-dialog-count", &panel);
  AddRect(count, {0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {30, -230}, {220, 110});
  auto& countLabel = AddLabel(count, "x0", 76, kTextColor);
  countLabel.alignment = engine::TextLabel::Alignment::kLeft;
  count.AddComponent<GetHeartsButton>().numberOfHearts = countLabel.ref<engine::TextLabel>();

  engine::TextLabel& offer = AddBodyText(panel, "hearts-dialog-text", "");
  root.AddComponent<GetHeartsWindow>().text = offer.ref<engine::TextLabel>();
  AddAdvertButton(panel, "hearts-dialog-ad-btn", RewardedAdService::kHearts, Tr("Watch"), {0.5f, 0},
                  {-kFootButtonX, kFootButtonY}, kFootButtonSize);
  AddCloseButton(panel, root, kHeartsDialogClose, Tr("Close"));
}

void BuildUnlockLevelWindow(engine::GameObject& root) {
  engine::GameObject& panel = BuildDialog(root, "unlock-level", Tr("Locked level"));
  engine::GameObject& lock = AddIcon(panel, "unlock-level-lock", "lock", {0, -230}, 160);
  // AddIcon puts the image on the icon object itself, so the lookup finds it here and the tint
  // replaces the white.
  lock.GetComponent<engine::Image>()->color = {0.62f, 0.58f, 0.75f, 1};
  AddBodyText(panel, "unlock-level-text", Tr("Watch an ad video and unlock this level!"));
  AddAdvertButton(panel, "unlock-level-ad-btn", RewardedAdService::kUnlockLevel, Tr("Watch"),
                  {0.5f, 0}, {-kFootButtonX, kFootButtonY}, kFootButtonSize);
  AddCloseButton(panel, root, LevelItem::kUnlockClose, Tr("Close"));
}

/// The small brick of a level preview: a white candy brick that the item tints.
void BuildMinifiedBrick(engine::GameObject& brick) {
  brick.AddComponent<engine::RectTransform>();
  brick.AddComponent<MinifiedBrick>();
  // The picture is a child stretched over the brick, so whoever sizes the outer rectangle sizes
  // the picture too.
  engine::GameObject& sprite = brick.scene().CreateObject("sprite", &brick);
  sprite.AddComponent<engine::RectTransform>().Stretch();
  AddImage(sprite, ArtSprite(brick, "bricks", "brickWhite"), {1, 1, 1, 1});
}

// Unlike the breakable piece it carries no MinifiedBrick, and its picture is called "color" and
// not "sprite", so code that handles both pieces can rely on neither.
void BuildMinifiedUnbreakableBrick(engine::GameObject& block) {
  block.AddComponent<engine::RectTransform>();
  engine::GameObject& color = block.scene().CreateObject("color", &block);
  color.AddComponent<engine::RectTransform>().Stretch();
  AddImage(color, ArtSprite(block, "bricks", "unbreakable-brick"), {1, 1, 1, 1});
}

}  // namespace

// The dialogs' paths come from constants shared with other code, while the "menu/" paths are plain
// strings that must match the ones used to load them.
void RegisterMenuTemplates(engine::Resources& resources) {
  resources.RegisterTemplate(kHeartsDialog, BuildHeartsDialog);
  resources.RegisterTemplate(LevelItem::kUnlockWindow, BuildUnlockLevelWindow);
  resources.RegisterTemplate("menu/level-item", BuildLevelItemTemplate);
  resources.RegisterTemplate("menu/minified-brick", BuildMinifiedBrick);
  resources.RegisterTemplate("menu/minified-unbreakable-brick", BuildMinifiedUnbreakableBrick);
}

}  // namespace brickfall
