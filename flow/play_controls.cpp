#include "flow/play_controls.hpp"

#include <functional>

#include "common/buttons_clicks.hpp"
#include "common/canvas_order.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "common/ui_parts.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/shadow.hpp"
#include "flow/flow_templates.hpp"
#include "flow/play_room_ui.hpp"
#include "flow/speed_btn.hpp"

namespace brickfall {

namespace {

// The header's left part, canvas units from its top-left corner. The score bar begins about
// 390 units in, so everything here ends before that.
constexpr float kIconSize = 100;
constexpr float kRowY = -72;
constexpr float kPauseX = 78;
constexpr float kAudioX = 190;
constexpr float kHeartX = 286;
constexpr float kHeartSize = 58;
constexpr float kHeartsLabelX = 320;
constexpr engine::Vec2 kHeartsLabelSize{70, 64};
constexpr float kTitleX = 30;
constexpr float kTitleY = -166;
constexpr engine::Vec2 kTitleSize{352, 56};
constexpr float kTitleFontSize = 42;
constexpr float kHeartsFontSize = 50;

// The speed button, canvas units from the bottom-right corner: under the paddle, which moves
// at 17 % of the screen's height.
constexpr engine::Vec2 kSpeedPosition{-104, 104};
constexpr float kSpeedSize = 132;
constexpr float kSpeedIconSize = 120;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kTextShadow{0, 0, 0, 0.4f};
constexpr engine::Color kBacking{0.09f, 0.08f, 0.13f, 0.34f};
constexpr engine::Color kPanelColor{1, 0.97f, 0.93f, 1};
constexpr engine::Color kTitleColor{0.36f, 0.22f, 0.4f, 1};
constexpr engine::Color kResumeColor{0.55f, 0.7f, 1, 1};

/// A click handler that plays the scene's click sound.
std::function<void()> ClickSound(engine::Engine& engine) {
  return [&engine] {
    if (ButtonsClicks* clicks = ButtonsClicks::Find(engine)) clicks->SoundClick();
  };
}

/// A square icon button at `x` on the header's row of buttons.
engine::Button& HeaderButton(engine::Scene& scene, engine::GameObject& header, const char* name,
                             float x, const char* sprite) {
  engine::GameObject& object = scene.CreateObject(name, &header);
  AddRect(object, {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, kRowY}, {kIconSize, kIconSize});
  AddImage(object, UiSprite(object, sprite), kWhite, true);
  return object.AddComponent<engine::Button>();
}

void BuildHearts(engine::Scene& scene, engine::GameObject& header, PlayRoomUI& ui) {
  engine::GameObject& icon = scene.CreateObject("hearts-icon", &header);
  AddRect(icon, {0, 1}, {0, 1}, {0.5f, 0.5f}, {kHeartX, kRowY}, {kHeartSize, kHeartSize});
  AddImage(icon, UiSprite(icon, "heart"), kWhite);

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
  AddCenteredRect(panel, {0.5f, 0.5f}, {0, 40}, {640, 480});
  AddImage(panel, UiSprite(panel, "panel"), kPanelColor, true);

  engine::GameObject& title = scene.CreateObject("pause-title", &panel);
  AddCenteredRect(title, {0.5f, 1}, {0, -120}, {600, 130});
  AddLabel(title, "Paused", 104, kTitleColor);

  engine::GameObject& resume = scene.CreateObject("resume-btn", &panel);
  AddCenteredRect(resume, {0.5f, 0}, {0, 150}, {170, 170});
  AddImage(resume, UiSprite(resume, "play"), kResumeColor, true);
  engine::Ref<engine::Button> pauseRef = pause.ref<engine::Button>();
  resume.AddComponent<engine::Button>().AddClickHandler([pauseRef] {
    if (engine::Button* button = pauseRef.Get()) button->Click();
  });

  overlay.SetActive(false);
  return overlay;
}

}  // namespace

void BuildPlayControls(engine::Scene& scene, engine::GameObject& hud) {
  engine::Engine& engine = scene.engine();
  engine::GameObject* headerObject = hud.FindDescendant("header");
  engine::GameObject& header = headerObject ? *headerObject : hud;
  auto& ui = hud.AddComponent<PlayRoomUI>();
  engine::Ref<PlayRoomUI> uiRef = ui.ref<PlayRoomUI>();

  engine::Button& pause = HeaderButton(scene, header, "pause-btn", kPauseX, "pause");
  pause.AddClickHandler(ClickSound(engine));
  pause.AddClickHandler([uiRef] {
    if (PlayRoomUI* controls = uiRef.Get()) controls->PauseGame();
  });
  ui.pauseBtn = pause.ref<engine::Button>();
  ui.pauseImg = UiSprite(hud, "pause");
  ui.unpauseImg = UiSprite(hud, "resume");

  engine::Button& audio = HeaderButton(scene, header, "audio-btn", kAudioX, "volumeButton");
  auto& setter = audio.gameObject().AddComponent<SpriteAtlasSetter>();
  setter.atlas = engine.resources().Atlas("ui");
  setter.spriteName = "volumeButton";
  setter.uiButton = true;
  audio.AddClickHandler([uiRef] {
    if (PlayRoomUI* controls = uiRef.Get()) controls->EnableDisableAudio();
  });
  audio.AddClickHandler(ClickSound(engine));
  ui.audioBtn = audio.ref<engine::Button>();

  BuildHearts(scene, header, ui);
  BuildTitle(scene, header, ui);
  BuildSpeedButton(scene, hud);
  ui.pauseOverlay = BuildPauseOverlay(scene, pause).ref();
}

}  // namespace brickfall
