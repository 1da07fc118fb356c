/*
 * Assembles the level tile that the pack lists copy. Each helper adds one group of child objects,
 * and those the behaviour needs are stored in the LevelItem's references as they are made. The
 * number and the light are instead found by their object names at run time, so these names must
 * match the ones LevelItem looks for. Children are drawn in the order they are created, which
 * makes the order of the calls part of the design.
 */
#include "menu/level_item_template.hpp"

#include <string>

#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/ui/button.hpp"
#include "menu/level_item.hpp"
#include "menu/leveltem_visibility_checker.hpp"
#include "menu/ui_trigger_area.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kCardColor{1, 1, 1, 1};
constexpr engine::Color kNumberColor{0.33f, 0.26f, 0.4f, 1};
/// An unearned star: a soft grey that reads on the white card.
constexpr engine::Color kUnlitStarColor{0.87f, 0.84f, 0.88f, 1};
constexpr engine::Color kLockShade{0.24f, 0.19f, 0.34f, 0.42f};
constexpr engine::Color kLockColor{1, 1, 1, 1};
/// Share of the tile the visibility trigger covers, so neighbouring tiles never touch.
constexpr engine::Vec2 kTriggerCoverage{0.9f, 0.9f};

// Adds the images to the behaviour from left to right, so LevelItem, which lights them by index,
// fills the row from the left.
void BuildStars(engine::GameObject& item, LevelItem& behaviour) {
  engine::Scene& scene = item.scene();
  engine::GameObject& wrapper = scene.CreateObject("stars", &item);
  AddRect(wrapper, {0, 0}, {1, 0}, {0.5f, 0}, {0, 18}, {0, LevelTile::kStarSize});
  for (int i = 0; i < LevelTile::kStars; ++i) {
    engine::GameObject& star = scene.CreateObject("star-" + std::to_string(i), &wrapper);
    // Centres the row on the wrapper: with five stars 54 apart, x runs -108, -54, 0, 54, 108.
    float x = (float(i) - (LevelTile::kStars - 1) * 0.5f) * LevelTile::kStarSpacing;
    AddCenteredRect(star, {0.5f, 0.5f}, {x, 0}, {LevelTile::kStarSize, LevelTile::kStarSize});
    engine::Image& image = AddImage(star, UiSprite(star, "star"), kUnlitStarColor);
    behaviour.stars.push_back(image.ref<engine::Image>());
  }
  // Laid out for a locked level: the lock shows and the stars wait.
  wrapper.SetActive(false);
  behaviour.starsWrapper = wrapper.ref();
}

// Covers the whole tile with a shade that takes taps, so while it is active its own button gets
// them and not the tile's.
void BuildLock(engine::GameObject& item, LevelItem& behaviour) {
  engine::Scene& scene = item.scene();
  engine::GameObject& lock = scene.CreateObject("lock", &item);
  lock.AddComponent<engine::RectTransform>().Stretch();
  AddImage(lock, UiSprite(lock, "panel"), kLockShade, true);
  lock.AddComponent<engine::Button>();
  engine::GameObject& icon = scene.CreateObject("lock-icon", &lock);
  AddCenteredRect(icon, {0.5f, 0.55f}, {0, 0}, {150, 150});
  AddImage(icon, UiSprite(icon, "lock"), kLockColor);
  behaviour.Lock = lock.ref();
}

void BuildVisibilityChecker(engine::GameObject& item) {
  // Must be a direct child of the tile, because the checker looks for the LevelItem on its parent.
  engine::GameObject& checker = item.scene().CreateObject("visibility", &item);
  checker.AddComponent<engine::RectTransform>().Stretch();
  // Trigger contacts need a body on one side; the list's visible area has none.
  checker.AddComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
  checker.AddComponent<engine::BoxCollider2D>().isTrigger = true;
  checker.AddComponent<UiTriggerArea>().coverage = kTriggerCoverage;
  checker.AddComponent<LeveltemVisibilityChecker>();
}

}  // namespace

void BuildLevelItemTemplate(engine::GameObject& item) {
  engine::Scene& scene = item.scene();
  engine::Resources& resources = item.engine().resources();
  // Anchor and pivot are both the top left corner, so the position given to a copy is where its
  // top left corner goes.
  AddRect(item, {0, 1}, {0, 1}, {0, 1}, {0, 0}, LevelTile::kSize);
  AddImage(item, UiSprite(item, "panel"), kCardColor, true);
  auto& behaviour = item.AddComponent<LevelItem>();
  behaviour.ItemButton = item.AddComponent<engine::Button>().ref<engine::Button>();
  behaviour.minifiedBrick = resources.Template("menu/minified-brick");
  behaviour.minifiedUnbreakableBrick = resources.Template("menu/minified-unbreakable-brick");

  engine::GameObject& window = scene.CreateObject("preview-bg", &item);
  // As wide as the tile less both insets, 336 - 20 = 316, and 396 - 80 = 316 high, so the window
  // is square.
  AddRect(window, {0, 0}, {1, 0}, {0.5f, 0}, {0, LevelTile::kWindowBottom},
          {-2 * LevelTile::kWindowInset, LevelTile::kWindowTop - LevelTile::kWindowBottom});
  behaviour.levelPreviewBg =
      AddImage(window, UiSprite(window, "panel"), {1, 1, 1, 1}).ref<engine::Image>();

  engine::GameObject& number = scene.CreateObject("level-number", &item);
  AddRect(number, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 64});
  // The lone "#" stands until LevelItem::OnStart writes the number.
  AddLabel(number, "#", 50, kNumberColor).alignment = engine::TextLabel::Alignment::kLeft;

  BuildStars(item, behaviour);

  engine::GameObject& light = scene.CreateObject("light", &item);
  light.AddComponent<engine::Light2D>();

  BuildVisibilityChecker(item);
  // Built after the window, number and stars so that the shade lies over them.
  BuildLock(item, behaviour);
  behaviour.popSound = AddSound(item, "pop-sound", "pop", 0.5f).ref<engine::AudioSource>();
}

}  // namespace brickfall
