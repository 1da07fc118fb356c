#include "flow/play_controls.hpp"

#include <functional>

#include "common/buttons_clicks.hpp"
#include "common/calm_motion.hpp"
#include "common/canvas_order.hpp"
#include "common/caption_button.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/shadow.hpp"
#include "flow/first_play_hint.hpp"
#include "flow/flow_templates.hpp"
#include "flow/play_room_ui.hpp"
#include "flow/speed_btn.hpp"
#include "flow/spent_heart.hpp"
#include "playfield/motion_family.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// The header's left part, canvas units from its top-left corner. The score bar begins about
// 390 units in, so everything here ends before that.
constexpr float kIconSize = 100;
// Measured from the top edge, so negative means down: the 100-unit icons span -22 to -122.
constexpr float kRowY = -72;
// Horizontal centres: the pause icon covers 28 to 128, the sound icon 140 to 240 and the heart 257
// to 315.
constexpr float kPauseX = 78;
constexpr float kAudioX = 190;
constexpr float kHeartX = 286;
constexpr float kHeartSize = 58;
// The left edge of the label; with its width of 70 it ends at 390, where the score bar begins.
constexpr float kHeartsLabelX = 320;
constexpr engine::Vec2 kHeartsLabelSize{70, 64};
constexpr float kTitleX = 30;
// With a height of 56 the title spans -138 to -194, starting 16 units below the icons.
constexpr float kTitleY = -166;
constexpr engine::Vec2 kTitleSize{352, 56};
constexpr float kTitleFontSize = 42;
constexpr float kHeartsFontSize = 50;

// The speed button, canvas units from the bottom-right corner: under the paddle, which moves
// at 17 % of the screen's height.
constexpr engine::Vec2 kSpeedPosition{-104, 104};
// Leaves a rim of 6 units around the 120-unit icon, and 38 units to the right and bottom edges.
constexpr float kSpeedSize = 132;
constexpr float kSpeedIconSize = 120;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kTextShadow{0, 0, 0, 0.4f};
constexpr engine::Color kBacking{0.09f, 0.08f, 0.13f, 0.34f};
constexpr engine::Color kHintBacking{0.12f, 0.1f, 0.18f, 0.78f};
constexpr engine::Color kPanelColor{1, 0.97f, 0.93f, 1};
constexpr engine::Color kTitleColor{0.36f, 0.22f, 0.4f, 1};
constexpr engine::Color kResumeColor{0.35f, 0.76f, 0.44f, 1};
constexpr engine::Color kRestartColor{0.45f, 0.6f, 1, 1};
constexpr engine::Color kMenuColor{0.96f, 0.6f, 0.36f, 1};
/// The pause menu's buttons, canvas units.
constexpr engine::Vec2 kPauseMenuButton{480, 130};

/// A click handler that plays the scene's click sound.
std::function<void()> ClickSound(engine::Engine& engine) {
  // The component is looked up at each click, so it need not exist while the controls are being
  // built. The engine is held by reference and must outlive the handler.
  return [&engine] {
    if (ButtonsClicks* clicks = ButtonsClicks::Find(engine)) clicks->SoundClick();
  };
}

/// A square icon button at `x` on the header's row of buttons.
engine::Button& HeaderButton(engine::Scene& scene, engine::GameObject& header, const char* name,
                             float x, const char* sprite) {
  engine::GameObject& object = scene.CreateObject(name, &header);
  AddRect(object, {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, kRowY}, {kIconSize, kIconSize});
  // The last argument makes the image take the pointer, which the button needs in order to be
  // clicked.
  AddImage(object, UiSprite(object, sprite), kWhite, true);
  return object.AddComponent<engine::Button>();
}

void BuildHearts(engine::Scene& scene, engine::GameObject& header, PlayRoomUI& ui) {
  engine::GameObject& icon = scene.CreateObject("hearts-icon", &header);
  AddRect(icon, {0, 1}, {0, 1}, {0.5f, 0.5f}, {kHeartX, kRowY}, {kHeartSize, kHeartSize});
  AddImage(icon, UiSprite(icon, "heart"), kWhite);
  // A heartbeat: two quick swells, then a rest; none while calm.
  auto& beat = icon.AddComponent<Scale>();
  beat.SetEnabled(!CalmMotion::On(scene.engine()));
  beat.cycleSecond = 1.5f;
  beat.maxScale = 1.16f;
  beat.minScale = 0.94f;
  beat.cycleDelaySeconds = 0.5f;
  // A spent heart flies out of the counter to the new ball.
  icon.AddComponent<SpentHeart>();

  engine::GameObject& count = scene.CreateObject("ui-number-of-hearts", &header);
  AddRect(count, {0, 1}, {0, 1}, {0, 0.5f}, {kHeartsLabelX, kRowY - 2}, kHeartsLabelSize);
  auto& label = AddLabel(count, "x0", kHeartsFontSize, kWhite);
  label.alignment = engine::TextLabel::Alignment::kLeft;
  count.AddComponent<engine::Shadow>().color = kTextShadow;
  ui.numerOfHearts = label.ref<engine::TextLabel>();
}

void BuildTitle(engine::Scene& scene, engine::GameObject& header, PlayRoomUI& ui) {
  engine::GameObject& title = scene.CreateObject("level-title", &header);
  AddRect(title, {0, 1}, {0, 1}, {0, 0.5f}, {kTitleX, kTitleY}, kTitleSize);
  auto& label = AddLabel(title, "", kTitleFontSize, kWhite);
  label.alignment = engine::TextLabel::Alignment::kLeft;
  title.AddComponent<engine::Shadow>().color = kTextShadow;
  ui.levelTitle = label.ref<engine::TextLabel>();
}

void BuildSpeedButton(engine::Scene& scene, engine::GameObject& hud) {
  // The backing lets the pointer through; the icon over it is the button, so that the pressed
  // and disabled tints show on the icon.
  engine::GameObject& backing = scene.CreateObject("speed-btn-backing", &hud);
  AddRect(backing, {1, 0}, {1, 0}, {0.5f, 0.5f}, kSpeedPosition, {kSpeedSize, kSpeedSize});
  AddImage(backing, UiSprite(backing, "panel"), kBacking);

  engine::GameObject& speed = scene.CreateObject("speed-btn", &hud);
  AddRect(speed, {1, 0}, {1, 0}, {0.5f, 0.5f}, kSpeedPosition, {kSpeedIconSize, kSpeedIconSize});
  AddImage(speed, UiSprite(speed, "speed"), kWhite, true);
  speed.AddComponent<engine::Button>();
  speed.AddComponent<SpeedBtn>();
}

engine::GameObject& BuildPauseOverlay(engine::Scene& scene, engine::Button& pause) {
  engine::GameObject& overlay = scene.CreateObject("pause-overlay");
  auto& canvas = overlay.AddComponent<engine::Canvas>();
  canvas.sortingOrder = CanvasOrder::kPauseOverlay;
  overlay.AddComponent<engine::RectTransform>();

  // Catches the pointer, so that neither the paddle nor the aim follow it while paused.
  engine::GameObject& dim = scene.CreateObject("pause-dim", &overlay);
  dim.AddComponent<engine::RectTransform>().Stretch();
  AddImage(dim, {}, {0, 0, 0, 0.55f}, true);

  engine::GameObject& panel = scene.CreateObject("pause-panel", &overlay);
  AddCenteredRect(panel, {0.5f, 0.5f}, {0, 40}, {640, 720});
  AddImage(panel, UiSprite(panel, "panel"), kPanelColor, true);

  engine::GameObject& title = scene.CreateObject("pause-title", &panel);
  AddCenteredRect(title, {0.5f, 1}, {0, -110}, {600, 130});
  AddLabel(title, Tr("Paused"), 104, kTitleColor);

  // Resume clicks the pause button, so that the button's image and the back key stay in step.
  engine::Ref<engine::Button> pauseRef = pause.ref<engine::Button>();
  AddCaptionButton(panel, "resume-btn", Tr("Resume"), kResumeColor, {0, 380}, kPauseMenuButton,
                   [pauseRef](ButtonsClicks&) {
                     if (engine::Button* button = pauseRef.Get()) button->Click();
                   });
  AddCaptionButton(panel, "restart-level-btn", Tr("Restart level"), kRestartColor, {0, 225},
                   kPauseMenuButton, [](ButtonsClicks& clicks) { clicks.LoadScene("LevelRoom"); });
  AddCaptionButton(panel, "pause-menu-btn", Tr("Menu"), kMenuColor, {0, 70}, kPauseMenuButton,
                   [](ButtonsClicks& clicks) { clicks.LoadScene("MainMenu"); });

  overlay.SetActive(false);
  return overlay;
}

void BuildFirstPlayHint(engine::Scene& scene, engine::GameObject& hud) {
  engine::GameObject& panel = scene.CreateObject("first-play-hint", &hud);
  // Its height is set when it shows: above the waiting ball, clear of the aiming arrow.
  AddRect(panel, {0.5f, 0.45f}, {0.5f, 0.45f}, {0.5f, 0}, {0, 0}, {900, 230});
  AddImage(panel, UiSprite(panel, "panel"), kHintBacking);
  engine::GameObject& text = scene.CreateObject("first-play-hint-text", &panel);
  AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -30});
  AddLabel(text, Tr(FirstPlayHint::kText), 46, kWhite);
  panel.SetActive(false);
  scene.CreateObject("first-play-hint-check").AddComponent<FirstPlayHint>().panel = panel.ref();
}

}  // namespace

void BuildPlayControls(engine::Scene& scene, engine::GameObject& hud) {
  engine::Engine& engine = scene.engine();
  engine::GameObject* headerObject = hud.FindDescendant("header");
  // Without a header the controls go straight onto hud, with the same offsets from its corner.
  engine::GameObject& header = headerObject ? *headerObject : hud;
  auto& ui = hud.AddComponent<PlayRoomUI>();
  engine::Ref<PlayRoomUI> uiRef = ui.ref<PlayRoomUI>();

  engine::Button& pause = HeaderButton(scene, header, "pause-btn", kPauseX, "pause");
  pause.AddClickHandler(ClickSound(engine));
  pause.AddClickHandler([uiRef] {
    if (PlayRoomUI* controls = uiRef.Get()) controls->PauseGame();
  });
  ui.pauseBtn = pause.ref<engine::Button>();
  // PlayRoomUI swaps these two on the button: the resume symbol shows while the game is paused.
  ui.pauseImg = UiSprite(hud, "pause");
  ui.unpauseImg = UiSprite(hud, "resume");

  engine::Button& audio = HeaderButton(scene, header, "audio-btn", kAudioX, "volumeButton");
  auto& setter = audio.gameObject().AddComponent<SpriteAtlasSetter>();
  setter.atlas = engine.resources().Atlas("ui");
  // The starting sprite; PlayRoomUI::OnCreated replaces it with the mute one when the volume is 0.
  setter.spriteName = "volumeButton";
  setter.uiButton = true;
  // Registered ahead of the click sound, the other way round from the pause button, so that the
  // click follows the new volume.
  audio.AddClickHandler([uiRef] {
    if (PlayRoomUI* controls = uiRef.Get()) controls->EnableDisableAudio();
  });
  audio.AddClickHandler(ClickSound(engine));
  ui.audioBtn = audio.ref<engine::Button>();

  BuildHearts(scene, header, ui);
  BuildTitle(scene, header, ui);
  BuildSpeedButton(scene, hud);
  BuildFirstPlayHint(scene, hud);
  ui.pauseOverlay = BuildPauseOverlay(scene, pause).ref();
}

}  // namespace brickfall
