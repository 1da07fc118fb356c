/*
 * Runs one tile of the level list: its colour, number, lock and stars, and the miniature that
 * comes and goes while scrolling. OnStart fills in the tile and calls ValidateState, which picks
 * the locked or the open behaviour from the shared record. Separately, ShowHidePreview starts a
 * staggered wait that ends in LoadPreview, which reads the level file and creates one piece per
 * known object, and CleanPreview destroys the container with all of them. The flags
 * visibleInScroll and previewShown keep late or repeated waits from building a second miniature.
 */
#include "menu/level_item.hpp"

#include <algorithm>

#include "common/brick_palette.hpp"
#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_file.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// Opacity of the glow that shows a preview light on the tile.
constexpr float kGlowAlpha = 0.5f;

// Reuses the rectangle of a piece that has one and adds it otherwise, so callers need no null
// check.
engine::RectTransform& RectOf(engine::GameObject& object) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) return *rect;
  return object.AddComponent<engine::RectTransform>();
}

/// Lays a preview piece out from its level position and scale (world units) in canvas units.
/// The rectangle then carries the whole size: the piece keeps no scale of its own, which the
/// painter would apply once more.
void PlaceInPreview(engine::GameObject& piece) {
  constexpr float unit = LevelItem::kPreviewScale;
  engine::Vec3 at = piece.localPosition();
  // Read before the scale is reset below, as the size comes from it. A piece at (2, -1) with scale
  // (0.5, 0.5) lands at (140, -70) and measures 35 by 35.
  engine::Vec3 scale = piece.localScale();
  auto& rect = RectOf(piece);
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {at.x * unit, at.y * unit};
  rect.sizeDelta = {scale.x * unit, scale.y * unit};
  piece.SetLocalScale({1, 1, 1});
}

// Turns channels of 0 to 255 into 0 to 1 and dims them by `light`: 51 at light 0.5 gives 0.1.
// Alpha stays 1, so a dark level does not become see-through.
engine::Color FromBytes(const LevelColor& color, float light) {
  return {color[0] * light / 255, color[1] * light / 255, color[2] * light / 255, 1};
}

}  // namespace

// Drops the pack letter, then the leading zeros: "a007" becomes "007", whose first other digit is
// at index 2, leaving "7". For "a000" the search finds nothing and the whole number is erased, so
// the result is "#", the same as for an empty id.
std::string LevelItem::NumberText(const std::string& id) {
  std::string number = id.empty() ? std::string() : id.substr(1);
  number.erase(0, number.find_first_not_of('0'));
  return "#" + number;
}

void LevelItem::OnStart() {
  brickColors.clear();
  for (const BrickPalette::Entry& entry : BrickPalette::Entries()) {
    brickColors.emplace(entry.name, BrickPalette::PreviewColor(entry.name));
  }
  // Without a record `level` keeps no value, and Tint then leaves the background as the template
  // made it.
  if (const LevelData* record = SceneValues::FindLevel(levelID)) level = *record;
  Tint(1);
  if (engine::GameObject* number = gameObject().FindChild("level-number")) {
    if (auto* label = number->GetComponent<engine::TextLabel>()) label->text = NumberText(levelID);
  }
  ValidateState();
}

void LevelItem::Tint(float light) {
  engine::Image* background = levelPreviewBg.Get();
  if (background && level) background->color = FromBytes(level->bgcolor, light);
}

// Works on the fresh record, not on the copy from OnStart, since the level may have been unlocked
// in between. A passed level counts as open even when its unlocked flag is not set.
void LevelItem::ValidateState() {
  const LevelData* record = SceneValues::FindLevel(levelID);
  if (record) level = *record;
  engine::Ref<LevelItem> self = ref<LevelItem>();

  // A level without a record has nothing to play: it stays locked.
  if (!record || (!record->unlocked && !record->passed)) {
    engine::Engine* owner = &engine();
    if (engine::Button* button = ItemButton.Get()) {
      button->AddClickHandler([owner] { owner->log().Info(kLockedLog); });
    }
    engine::GameObject* lock = Lock.Get();
    if (auto* lockButton = lock ? lock->GetComponent<engine::Button>() : nullptr) {
      lockButton->AddClickHandler([self] {
        LevelItem* item = self.Get();
        if (!item) return;
        // Stored before the window is created, so the window can already find its level while it
        // starts.
        SceneValues::selectedLevelToUnlock = self;
        ButtonsClicks::PushClickBackAction(item->engine(), kUnlockClose);
        item->scene().Instantiate(item->engine().resources().Template(kUnlockWindow));
      });
    }
    return;
  }

  if (engine::GameObject* lock = Lock.Get()) lock->SetActive(false);
  if (engine::GameObject* wrapper = starsWrapper.Get()) wrapper->SetActive(true);
  // Keeps the loop inside the star list whatever the record says: 7 stars with five images light
  // five, and a negative count lights none.
  int lit = std::clamp(record->stars, 0, int(stars.size()));
  for (int i = 0; i < lit; ++i) {
    if (engine::Image* star = stars[std::size_t(i)].Get()) star->color = kStarColor;
  }
  if (engine::Button* button = ItemButton.Get()) {
    button->AddClickHandler([self] {
      LevelItem* item = self.Get();
      if (!item) return;
      SceneValues::selectedLevelID = item->levelID;
      if (ButtonsClicks* clicks = ButtonsClicks::Find(item->engine())) {
        clicks->LoadScene("LevelRoom");
      }
    });
  }
}

// Spreads the building of several tiles over time through a counter all tiles share. A counter of
// 5 is not yet over the limit, so it grows to 6 and that tile waits 480 ms; the next call resets
// it to 1, and if it shows a tile, that one waits 160 ms.
void LevelItem::ShowHidePreview(bool show) {
  if (SceneValues::levelItemPreviewQueue > kPreviewQueueLimit)
    SceneValues::levelItemPreviewQueue = 1;
  if (!show) {
    visibleInScroll = false;
    CleanPreview();
    return;
  }
  visibleInScroll = true;
  SceneValues::levelItemPreviewQueue += 1;
  WaitAsync(SceneValues::levelItemPreviewQueue * kPreviewStepMs, [this] { LoadPreview(); });
}

void LevelItem::LoadPreview() {
  // The tile may have left during the wait, or have left and returned, so that two waits are
  // pending. The first one to finish builds and the second stops here.
  if (previewShown || !visibleInScroll) return;
  // Set before the file is read: a level whose file is missing or unreadable keeps an empty
  // container and is not tried again until CleanPreview clears the flag.
  previewShown = true;

  engine::GameObject& container = scene().CreateObject("", &gameObject());
  container.SetTag(kPreviewTag);
  auto& rect = container.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = kPreviewAnchor;
  rect.anchoredPosition = kPreviewPosition;
  // With no size of its own, the container is a single point from which the pieces' centred
  // anchors measure.
  rect.sizeDelta = {0, 0};
  // Drawn right over the tile's window, under the number, the stars and the lock.
  if (engine::Image* background = levelPreviewBg.Get()) {
    engine::GameObject& window = background->gameObject();
    if (window.parent() == &gameObject()) container.SetSiblingIndex(window.GetSiblingIndex() + 1);
  }
  iPreviewContainer = container.ref();

  auto bytes = engine().resources().ReadBytes("levels/" + levelID);
  if (!bytes) return;
  LevelFileContent content = ReadLevelFile(*bytes);
  if (!content.ok()) return;
  for (const LevelObjectData& obj : content.objects) {
    if (!obj.objType) continue;
    const std::string& type = *obj.objType;
    if (type == "NormalBrick") {
      CreateNormalBrick(obj);
    } else if (type == "UnbreakableBrick" || type == "UnbreakableCircle") {
      CreateUnbreakable(obj);
    } else if (type == "LevelLight") {
      CreateLevelLight(obj);
    }
  }
  if (engine::AudioSource* pop = popSound.Get()) pop->Play();
}

// Needs iPreviewContainer to be set. The level position and scale go onto the copy first, because
// PlaceInPreview reads them back from there to convert them.
engine::GameObject& LevelItem::AddPiece(const engine::ObjectTemplate& piece,
                                        const LevelObjectData& obj) {
  engine::GameObject& copy =
      scene().Instantiate(piece, iPreviewContainer.Get(), [&obj](engine::GameObject& object) {
        object.SetLocalPosition({obj.objPosX, obj.objPosY, 1});
        object.SetLocalScale({obj.objScaleX, obj.objScaleY, obj.objScaleZ});
      });
  copy.SetName("");
  PlaceInPreview(copy);
  return copy;
}

void LevelItem::CreateNormalBrick(const LevelObjectData& obj) {
  engine::GameObject& copy = AddPiece(minifiedBrick, obj);
  auto* sprite = copy.GetComponentInChildren<engine::Image>(true);
  if (!sprite) return;
  // A brick without a colour is looked up under an empty name. A name the map does not hold makes
  // the brick fully transparent.
  auto tint = brickColors.find(obj.brickColor.value_or(""));
  sprite->color = tint != brickColors.end() ? tint->second : engine::Color{0, 0, 0, 0};
}

void LevelItem::CreateUnbreakable(const LevelObjectData& obj) {
  engine::GameObject& copy = AddPiece(minifiedUnbreakableBrick, obj);
  engine::GameObject* color = copy.FindChild("color");
  auto* sprite = color ? color->GetComponent<engine::Image>() : nullptr;
  if (sprite && level) sprite->color = FromBytes(level->bcolor, 1);
}

void LevelItem::CreateLevelLight(const LevelObjectData& obj) {
  float light = level ? level->globallight : 1;
  if (engine::GameObject* holder = gameObject().FindChild("light")) {
    if (auto* own = holder->GetComponent<engine::Light2D>()) own->intensity = light;
  }
  Tint(light);

  engine::ObjectTemplate lightTemplate = engine().resources().Template("level-lights/" + levelID);
  engine::GameObject& copy = AddPiece(lightTemplate, obj);
  auto* spot = copy.GetComponentInChildren<engine::Light2D>(true);
  if (!spot) return;
  // Shrunk before the glow is measured from it. A radius of 5 becomes 1.7, and the glow is 2 × 1.7
  // × 70 = 238 units wide.
  spot->pointLightOuterRadius *= kPreviewLightRadius;

  // The user interface is not lit, so the light shows as a soft glow of its reach.
  engine::GameObject& glow = scene().CreateObject("light-glow", &copy);
  auto& rect = glow.AddComponent<engine::RectTransform>();
  float diameter = 2 * spot->pointLightOuterRadius * kPreviewScale;
  rect.sizeDelta = {diameter, diameter};
  auto& image = glow.AddComponent<engine::Image>();
  if (const engine::SpriteAtlas* field = engine().resources().Atlas("field")) {
    image.sprite = field->GetSprite("light-cookie");
  }
  image.color = {spot->color.r, spot->color.g, spot->color.b, kGlowAlpha};
  // Lets taps pass through the glow to the tile's button.
  image.raycastTarget = false;
}

// Clears previewShown so that the next show can build again. Calling it without a preview does no
// harm.
void LevelItem::CleanPreview() {
  previewShown = false;
  if (engine::GameObject* container = iPreviewContainer.Get()) scene().Destroy(*container);
  iPreviewContainer.Reset();
}

}  // namespace brickfall
