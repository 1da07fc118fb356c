#include "scenes/level_room_scene.hpp"

#include "common/buttons_clicks.hpp"
#include "common/keyboard_focus.hpp"
#include "common/template_parts.hpp"
#include "common/time_handler.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/play_controls.hpp"
#include "flow/play_hud.hpp"
#include "flow/score_bar.hpp"
#include "level/load_level_configuration.hpp"
#include "playfield/background_particles.hpp"
#include "playfield/play_field.hpp"
#include "playfield/round_events.hpp"
#include "powerups/power_up.hpp"
#include "powerups/power_up_generator.hpp"
#include "powerups/power_up_templates.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/scene_set_up.hpp"
#include "state/crono_counter.hpp"
#include "state/game_data_loader.hpp"
#include "state/game_languages.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// Height of the header, canvas units: the top 1.1 world units of the 10 the camera shows.
constexpr float kHeaderHeight = 1920 * 1.1f / 10;

void BuildField(engine::Scene& scene) {
  AddFieldCameraAndBackground(scene);

  engine::GameObject& light = scene.CreateObject("global-scene-light");
  light.AddComponent<engine::Light2D>().type = engine::Light2D::Type::kGlobal;

  scene.CreateObject("levels-container");
}

engine::GameObject& BuildHud(engine::Scene& scene) {
  engine::GameObject& ui = scene.CreateObject("ui");
  ui.AddComponent<engine::Canvas>();
  ui.AddComponent<engine::RectTransform>();

  engine::GameObject& header = scene.CreateObject("header", &ui);
  AddRect(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});
  auto& panel = header.AddComponent<engine::Image>();
  panel.color = {0.07f, 0.06f, 0.11f, 0.45f};

  engine::GameObject& counter = scene.CreateObject("brick-counter-text", &header);
  AddRect(counter, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-48, -6}, {300, 90});
  auto& label = counter.AddComponent<engine::TextLabel>();
  label.text = "0/0";
  label.fontSize = 54;
  label.bold = true;
  label.alignment = engine::TextLabel::Alignment::kRight;
  label.raycastTarget = false;
  counter.AddComponent<engine::Animator>().controller = engine::Animations::Plus();
  return ui;
}

void BuildLevelBuilder(engine::Scene& scene, engine::GameObject& hud) {
  engine::Resources& resources = scene.engine().resources();
  engine::GameObject& builderObject = scene.CreateObject("level-configuration");
  engine::AudioSource& pop = AddSound(builderObject, "pop-sound", "pop", 0.8f);
  auto& builder = builderObject.AddComponent<LoadLevelConfiguration>();
  builder.defaultLevel = "a001";
  builder.levelsContainer = scene.Find("levels-container")->ref();
  builder.normalBrick = resources.Template("bricks/normal-brick");
  builder.unbreakableBrick = resources.Template("bricks/unbreakable-brick");
  builder.unbreakableCircle = resources.Template("bricks/unbreakable-circle");
  builder.cornerBrick = resources.Template("bricks/corner-brick");
  builder.powerUp = resources.Template("bricks/power-up");
  engine::GameObject* counter = hud.FindDescendant("brick-counter-text");
  builder.brickCounter = counter->GetComponent<engine::TextLabel>()->ref<engine::TextLabel>();
  builder.popSound = pop.ref<engine::AudioSource>();
}

/// Gives the paddle its gun and adds the power-up spawner.
void AddPowerUps(engine::Scene& scene) {
  if (engine::GameObject* paddle = scene.Find("platform")) AddPaddleGun(*paddle);
  AddPowerUpGenerator(scene);
}

/// Connects what the play field reports during a round to the power-ups and the score bar.
void ConnectRoundEvents(engine::Scene& scene) {
  auto& events = scene.CreateObject("round-events").AddComponent<RoundEvents>();
  engine::Scene* at = &scene;
  // Ending the effects goes through any capsule, as every capsule can end them all.
  events.finishAllPowerUps = [at] {
    engine::GameObject* capsule = at->FindWithTag("PowerUp");
    PowerUp* powerUp = capsule ? capsule->GetComponent<PowerUp>() : nullptr;
    if (powerUp) powerUp->FinishAllPowerUps(true);
  };
  events.switchSpawner = [](bool enabled) {
    if (PowerUpSpawner* spawner = SceneValues::puGenerator.Get()) spawner->SetSpawning(enabled);
  };
  events.dropCaught = [] {
    if (ScoreBarService* bar = SceneValues::scoreBar.Get()) bar->UpdateBar();
  };
}

/// The keys use the buttons of a dialog while one is up and of the pause overlay while paused;
/// in play the arrows steer the paddle instead. ← → stay the paddle's: Tab, ↑ and ↓ move the
/// focus of the level's windows.
void AddKeyboardFocus(engine::Scene& scene) {
  auto& focus = scene.CreateObject("keyboard-focus").AddComponent<KeyboardFocus>();
  focus.sideArrowsMoveFocus = false;
  engine::Scene* at = &scene;
  focus.scope = [at]() -> engine::GameObject* {
    if (engine::GameObject* dialog = at->FindWithTag("Popup")) return dialog;
    if (SceneValues::isGamePaused) return at->Find("pause-overlay");
    return nullptr;
  };
}

}  // namespace

void BuildLevelRoomScene(engine::Scene& scene) {
  // The settings before anything is made: the texts speak their language, the motion and the
  // brick marks follow them.
  LoadPlayerSettings(scene.engine());
  // However the scene was reached, a play starts at normal speed with the full physics step.
  TimeHandler::StartPlay(scene.engine());
  scene.engine().screen().SetMaxAspect(kFieldMaxAspect);
  // The saved progress first: the builder looks the selected level up in it.
  scene.CreateObject("game-data-loader").AddComponent<GameDataLoader>();
  scene.CreateObject("crono-counter").AddComponent<CronoCounter>();
  scene.CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
  BuildField(scene);
  BuildBackgroundParticles(scene);
  engine::GameObject& hud = BuildHud(scene);
  BuildScoreBar(scene, hud);
  BuildPlayControls(scene, hud);
  SetUpDisplay(scene, hud);
  AddBackKey(scene);
  SetUpButtonsClicks(scene);
  BuildLevelBuilder(scene, hud);
  BuildPlayField(scene);
  AddPowerUps(scene);
  ConnectRoundEvents(scene);
  AddAdManager(scene);
  AddKeyboardFocus(scene);
  ServeFirstBall(scene);
}

}  // namespace brickfall
