#include "scenes/main_menu_scene.hpp"

#include "cloud/cloud_templates.hpp"
#include "cloud/play_services_manager.hpp"
#include "cloud/play_services_utilities.hpp"
#include "common/android_go_back_button.hpp"
#include "common/buttons_clicks.hpp"
#include "common/keyboard_focus.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flow/play_hud.hpp"
#include "maker/my_levels_section.hpp"
#include "menu/main_menu_sections.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/menu_parts.hpp"
#include "menu/menu_templates.hpp"
#include "menu/settings_window.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/scene_set_up.hpp"
#include "state/crono_counter.hpp"
#include "state/game_data_loader.hpp"
#include "state/game_languages.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// Frames per second the menu is drawn at while nothing is touched: its figures drift at most
/// 0.28 world units (27 pixels of a 960-pixel-high window) a second, 4 or 5 pixels a picture.
constexpr int kIdleFrameRate = 6;

/// The soft shapes drifting up behind the menu, world units and seconds of game time.
void BuildBackgroundFigures(engine::Scene& scene) {
  engine::GameObject& holder = scene.CreateObject("bg-figures-holder");
  auto& figures = AddParticles(holder, "bg-figures", ArtSprite(holder, "field", "bg-figure"),
                               SortingOrder::kBackgroundParticles);
  figures.gameObject().SetLocalPosition({0, -1, 2});
  figures.shape = engine::ParticleSystem::Shape::kBox;
  figures.shapeSize = {14, 14};
  figures.rateOverTime = 2.2f;
  figures.maxParticles = 80;
  figures.startLifetimeMin = 14;
  figures.startLifetimeMax = 22;
  figures.startSpeedMin = 0.08f;
  figures.startSpeedMax = 0.28f;
  figures.direction = 90;
  figures.spread = 50;
  figures.startSizeMin = 0.35f;
  figures.startSizeMax = 1.1f;
  figures.startRotationMax = 360;
  figures.fadeIn = 0.15f;
  figures.endColor = {1, 1, 1, 0};
  figures.SetStartColor({1, 0.6f, 0.68f, 0.75f}, {0.55f, 0.72f, 1, 0.75f});
  figures.lit = false;
}

/// The cloud save: sign-in and sign-out for the buttons, and the cloud button on the first
/// section, at the top left where the hearts are at the top right of the other sections.
void AddCloudSave(engine::Scene& scene, MainMenuUI& menu) {
  if (ButtonsClicks* clicks = ButtonsClicks::Find(scene.engine())) {
    clicks->cloudWindow = {kCloudWindow, kCloudWindowClose};
    engine::Engine* engine = &scene.engine();
    clicks->signInRequested = [engine] { PlayServicesUtilities::PromptSignIn(*engine); };
    clicks->signOutRequested = [engine] { PlayServicesUtilities::SignOut(*engine); };
  }
  scene.CreateObject("play-services-manager").AddComponent<PlayServicesManager>();
  engine::GameObject* column = menu.Seccion1.Get()->FindDescendant("title-content");
  engine::Button& cloud =
      AddMenuButton(*column, "cloud-button", "panel", {0.45f, 0.66f, 0.98f, 1}, {0, 1}, {120, -100},
                    {150, 150}, menu.ref<MainMenuUI>(), [](MainMenuUI& ui) {
                      if (ButtonsClicks* clicks = ButtonsClicks::Find(ui.engine()))
                        clicks->OpenSavedGamesWindow();
                    });
  engine::GameObject& icon = scene.CreateObject("cloud-button-icon", &cloud.gameObject());
  AddCenteredRect(icon, {0.5f, 0.5f}, {0, 0}, {112, 112});
  AddImage(icon, UiSprite(icon, "cloud"), {1, 1, 1, 1});
}

/// The settings button at the top right of the first section, across from the cloud button.
void AddSettings(engine::Scene& scene, MainMenuUI& menu) {
  if (ButtonsClicks* clicks = ButtonsClicks::Find(scene.engine())) {
    clicks->settingsWindow = {SettingsWindow::kTemplate, SettingsWindow::kClose};
  }
  engine::GameObject* column = menu.Seccion1.Get()->FindDescendant("title-content");
  engine::Button& settings =
      AddMenuButton(*column, "settings-button", "panel", {0.62f, 0.55f, 0.95f, 1}, {1, 1},
                    {-120, -100}, {150, 150}, menu.ref<MainMenuUI>(), [](MainMenuUI& ui) {
                      if (ButtonsClicks* clicks = ButtonsClicks::Find(ui.engine()))
                        clicks->OpenSettingsWindow();
                    });
  engine::GameObject& icon = scene.CreateObject("settings-button-icon", &settings.gameObject());
  AddCenteredRect(icon, {0.5f, 0.5f}, {0, 0}, {112, 112});
  AddImage(icon, UiSprite(icon, "gear"), {1, 1, 1, 1});
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
  // The settings before anything is made: the texts speak their language, the motion follows.
  LoadPlayerSettings(scene.engine());
  // Left alone, the menu only drifts its background figures: a window draws it less often.
  scene.engine().screen().idleFrameRate = kIdleFrameRate;
  // The menu lays itself out as a centred column in any window.
  scene.engine().screen().SetMaxAspect(0);
  engine::GameObject& camera = scene.CreateObject("main-camera");
  camera.SetTag("MainCamera");
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().backgroundColor = engine::Color::FromBytes(255, 236, 201);

  // The saved progress first: the menu's counts and tiles read it.
  scene.CreateObject("game-data-loader").AddComponent<GameDataLoader>();
  scene.CreateObject("crono-counter").AddComponent<CronoCounter>();
  auto& clicks = scene.CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
  SetUpButtonsClicks(scene);
  clicks.heartsDialog = {kHeartsDialog, kHeartsDialogClose};
  AddAdManager(scene);
  scene.CreateObject("android-go-back-button").AddComponent<AndroidGoBackButton>();
  BuildBackgroundFigures(scene);

  engine::GameObject& canvas = scene.CreateObject("menu-canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  // The resolution first: the sections are laid out for the screen's size.
  SetUpDisplay(scene, canvas);
  auto& menu = canvas.AddComponent<MainMenuUI>();
  BuildTitleSection(canvas, menu);
  BuildPacksSection(canvas, menu);
  BuildLevelsSection(canvas, menu);
  MyLevelsSection& myLevels = BuildMyLevelsSection(canvas, menu);
  engine::Ref<MyLevelsSection> mine = myLevels.ref<MyLevelsSection>();
  menu.openMyLevels = [mine] {
    if (MyLevelsSection* section = mine.Get()) section->Open();
  };
  menu.showMyLevels = [mine] {
    if (MyLevelsSection* section = mine.Get()) section->ShowNow();
  };
  BuildHeartsContainer(canvas, menu);
  AddCloudSave(scene, menu);
  AddSettings(scene, menu);
  if (engine::GameObject* sound = scene.Find("buttons-click-sound")) {
    menu.clickSound = sound->GetComponent<engine::AudioSource>()->ref<engine::AudioSource>();
  }
  scene.CreateObject("keyboard-focus").AddComponent<KeyboardFocus>();
  // A change of language or motion in the settings built the menu anew: the window comes back.
  if (SceneValues::openSettingsOnMenuStart) {
    SceneValues::openSettingsOnMenuStart = false;
    clicks.OpenSettingsWindow();
  }
}

}  // namespace brickfall
