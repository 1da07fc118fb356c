/*
 * Builds the settings window: a dialog frame with two screens of the panel's full size, the
 * settings and the list of languages, and one close button for both. The SettingsWindow component
 * is added to the root before the screens, because their builders store refs to labels, the volume
 * bar and the screens in it. From then on a pressed button calls a method of the component, and
 * the component writes the new state into the linked labels. Button handlers hold a ref to the
 * window and look it up at each press, so a press after the window is gone does nothing.
 */
#include "menu/settings_template.hpp"

#include <functional>
#include <string>

#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/shadow.hpp"
#include "menu/settings_window.hpp"
#include "state/game_languages.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// Canvas units; the panel stands in the 1080 × 1920 canvas with room above and below.
constexpr engine::Vec2 kPanelSize{1000, 1780};
constexpr engine::Color kPanelColor{1, 0.97f, 0.93f, 1};
constexpr engine::Color kInk{0.27f, 0.21f, 0.33f, 1};
constexpr engine::Color kValueColor{0.55f, 0.62f, 1, 1};
constexpr engine::Color kStepColor{0.62f, 0.55f, 0.95f, 1};
constexpr engine::Color kTrackColor{0.86f, 0.82f, 0.8f, 1};
constexpr engine::Color kFillColor{0.38f, 0.8f, 0.52f, 1};
constexpr engine::Color kCloseColor{0.55f, 0.62f, 1, 1};
constexpr engine::Color kChosenColor{0.38f, 0.8f, 0.52f, 1};
constexpr float kTitleFont = 76;
constexpr float kLabelFont = 50;
constexpr float kValueFont = 48;
/// Rows of the settings screen: the first row's centre below the panel's top, and the pitch.
constexpr float kFirstRow = -230;
// A row's centre lies at -230 - 132 * row: row 0 at -230, row 4 at -758. The pitch has to stay
// above kRowHeight; 132 against 112 leaves 20 units between rows.
constexpr float kRowPitch = 132;
constexpr float kRowHeight = 112;
/// The label column and the control column of a row.
constexpr float kLabelLeft = 56;
// On the 1000 wide panel the labels cover 56 to 536 and the controls 544 to 944. Only 8 units part
// the two columns, so widening one means narrowing the other.
constexpr float kLabelWidth = 480;
constexpr float kControlWidth = 400;
constexpr float kControlRight = -56;

using Action = std::function<void(SettingsWindow&)>;

/// A button `name` under `parent` with a caption; pressed, it clicks and runs `action` on the
/// window. It does not lock itself, so that the volume's steps can be pressed in a row.
engine::TextLabel& AddButton(engine::GameObject& parent, const std::string& name,
                             const std::string& caption, engine::Color color, engine::Vec2 anchor,
                             engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                             engine::Ref<SettingsWindow> window, Action action) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& object = scene.CreateObject(name, &parent);
  AddRect(object, anchor, anchor, pivot, position, size);
  AddImage(object, UiSprite(object, "button"), color, true);
  auto& button = object.AddComponent<engine::Button>();
  engine::GameObject& text = scene.CreateObject(name + "-text", &object);
  // The caption's rectangle is the button's, less 18 units at each side and 8 above and below.
  AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-36, -16});
  engine::TextLabel& label = AddLabel(text, caption, kValueFont, {1, 1, 1, 1});
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.25f};
  // Window and action are captured by value, since the parameters are gone by the time of a press.
  // `action` is moved from here, so it must not be used further down.
  button.AddClickHandler([window, action = std::move(action)] {
    SettingsWindow* target = window.Get();
    if (!target) return;
    // The click sounds before the action runs, because an action may load the menu scene again.
    // Without a ButtonsClicks the action still runs.
    if (ButtonsClicks* clicks = ButtonsClicks::Find(target->engine())) clicks->SoundClick();
    action(*target);
  });
  return label;
}

/// The label of a row `row` of `screen`.
void AddRowLabel(engine::GameObject& screen, const std::string& name, const std::string& text,
                 float y) {
  engine::GameObject& label = screen.scene().CreateObject(name + "-label", &screen);
  // The pivot is the middle of the left edge, so `y` is the row's centre, just as it is for the
  // control beside the label.
  AddRect(label, {0, 1}, {0, 1}, {0, 0.5f}, {kLabelLeft, y}, {kLabelWidth, kRowHeight});
  AddLabel(label, text, kLabelFont, kInk, false).alignment = engine::TextLabel::Alignment::kLeft;
}

/// A row with a label and a button showing its value; returns the value's label.
engine::Ref<engine::TextLabel> AddValueRow(engine::GameObject& screen, const std::string& name,
                                           const std::string& text, int row,
                                           engine::Ref<SettingsWindow> window, Action action,
                                           float extraY = 0) {
  // `extraY` lowers a row further than its number says; the key rows use it to make room for their
  // heading.
  float y = kFirstRow - kRowPitch * float(row) - extraY;
  AddRowLabel(screen, name, text, y);
  // The caption starts empty. SettingsWindow::Refresh fills it in through the returned ref, once
  // the caller has stored that ref in the component.
  return AddButton(screen, name + "-button", "", kValueColor, {1, 1}, {1, 0.5f}, {kControlRight, y},
                   {kControlWidth, kRowHeight}, window, std::move(action))
      .ref<engine::TextLabel>();
}

// Fills one row with a minus button, a bar and a plus button in the width of a single value
// button. The buttons only ask for one step down or up; keeping the volume in range, saving and
// redrawing are left to ChangeVolume.
void BuildVolumeRow(engine::GameObject& screen, int row, engine::Ref<SettingsWindow> window,
                    SettingsWindow& settings) {
  engine::Scene& scene = screen.scene();
  float y = kFirstRow - kRowPitch * float(row);
  AddRowLabel(screen, "settings-volume", Tr("Effects volume"), y);
  constexpr float kStep = 100;
  // The right edge is at -56 - 400 + 100 = -356, so the button's left edge falls on the left of
  // the control column, at -456.
  AddButton(screen, "settings-volume-down", "−", kStepColor, {1, 1}, {1, 0.5f},
            {kControlRight - kControlWidth + kStep, y}, {kStep, kRowHeight}, window,
            [](SettingsWindow& w) { w.ChangeVolume(-1); });
  AddButton(screen, "settings-volume-up", "+", kStepColor, {1, 1}, {1, 0.5f}, {kControlRight, y},
            {kStep, kRowHeight}, window, [](SettingsWindow& w) { w.ChangeVolume(1); });
  // Between the two steps: a bar filled to the volume, with the volume written on it.
  engine::GameObject& track = scene.CreateObject("settings-volume-track", &screen);
  // The right edge is at -168, 12 units from the plus button. The width of 400 - 200 - 24 = 176
  // ends the track at -344, 12 units from the minus button.
  AddRect(track, {1, 1}, {1, 1}, {1, 0.5f}, {kControlRight - kStep - 12, y},
          {kControlWidth - 2 * kStep - 24, kRowHeight});
  AddImage(track, UiSprite(track, "button"), kTrackColor);
  engine::GameObject& fill = scene.CreateObject("settings-volume-fill", &track);
  // The fill has no size of its own, so its anchors alone set its width. Refresh moves
  // anchorMax.x: 0.3 there covers the left 30 percent of the track.
  settings.volumeFill =
      AddRect(fill, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}).ref<engine::RectTransform>();
  AddImage(fill, UiSprite(fill, "button"), kFillColor);
  engine::GameObject& value = scene.CreateObject("settings-volume-value", &track);
  AddRect(value, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
  settings.volumeValue = AddLabel(value, "", 44, {1, 1, 1, 1}).ref<engine::TextLabel>();
  value.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.3f};
}

// Puts the plain settings in rows 0 to 4 and the keys from row 5 on. A further value row needs its
// own ref in SettingsWindow and a line in Refresh, or its button stays blank.
void BuildSettingsScreen(engine::GameObject& panel, SettingsWindow& settings) {
  engine::Scene& scene = panel.scene();
  engine::Ref<SettingsWindow> window = settings.ref<SettingsWindow>();
  engine::GameObject& screen = scene.CreateObject("settings-screen", &panel);
  screen.AddComponent<engine::RectTransform>().Stretch();
  settings.settingsScreen = screen.ref();

  engine::GameObject& title = scene.CreateObject("settings-title", &screen);
  AddRect(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-260, 110});
  AddLabel(title, Tr("Settings"), kTitleFont, kInk);

  settings.soundValue = AddValueRow(screen, "settings-sound", Tr("Sound"), 0, window,
                                    [](SettingsWindow& w) { w.ToggleSound(); });
  BuildVolumeRow(screen, 1, window, settings);
  settings.languageValue = AddValueRow(screen, "settings-language", Tr("Language"), 2, window,
                                       [](SettingsWindow& w) { w.ShowLanguages(); });
  settings.marksValue = AddValueRow(screen, "settings-marks", Tr("Brick marks"), 3, window,
                                    [](SettingsWindow& w) { w.ToggleBrickMarks(); });
  settings.calmValue = AddValueRow(screen, "settings-calm", Tr("Calm motion"), 4, window,
                                   [](SettingsWindow& w) { w.ToggleCalmMotion(); });

  // The keys, under a heading of their own.
  constexpr float kKeysGap = 124;
  engine::GameObject& heading = scene.CreateObject("settings-keys-title", &screen);
  // The centre is at -230 - 660 - 62 + 30 = -922, which lies between row 4 at -758 and the first
  // key row at -1014.
  AddRect(heading, {0, 1}, {1, 1}, {0.5f, 0.5f},
          {0, kFirstRow - kRowPitch * 5 - kKeysGap * 0.5f + 30}, {-112, 90});
  AddLabel(heading, Tr("Keys"), 56, kInk);
  // Both lists run parallel to KeyBindings::kAll: index i names, captions and binds the same
  // action, so a new order in one must be followed in the others. These names become part of
  // object names and are not translated.
  const std::string names[KeyBindings::kActions] = {"aim", "left", "right", "pause"};
  const std::string texts[KeyBindings::kActions] = {Tr("Aim and launch"), Tr("Move left"),
                                                    Tr("Move right"), Tr("Pause")};
  for (std::size_t i = 0; i < KeyBindings::kActions; ++i) {
    // Copied into the handler, so that each button keeps its own action after the loop has moved
    // on.
    KeyBindings::Action action = KeyBindings::kAll[i];
    // Refresh reads keyValues by the same index. The first key stands in row 5 at -230 - 660 - 124
    // = -1014, the fourth in row 8 at -1410.
    settings.keyValues[i] = AddValueRow(
        screen, "settings-key-" + names[i], texts[i], int(5 + i), window,
        [action](SettingsWindow& w) { w.AwaitKey(action); }, kKeysGap);
  }

  // The foot: the usual keys back, and closing.
  AddButton(screen, "settings-reset-keys", Tr("Default keys"), kStepColor, {0.5f, 0}, {0.5f, 0},
            {-220, 56}, {400, 130}, window, [](SettingsWindow& w) { w.ResetKeys(); });
}

// Builds one button for each choice and marks the current one by its colour. The mark is never
// redrawn: choosing a language loads the menu again, and the window is then built anew.
void BuildLanguageScreen(engine::GameObject& panel, SettingsWindow& settings) {
  engine::Scene& scene = panel.scene();
  engine::Ref<SettingsWindow> window = settings.ref<SettingsWindow>();
  engine::GameObject& screen = scene.CreateObject("settings-language-screen", &panel);
  screen.AddComponent<engine::RectTransform>().Stretch();
  // Starts hidden, since both screens cover the whole panel and only one is to be seen at a time.
  screen.SetActive(false);
  settings.languageScreen = screen.ref();

  engine::GameObject& title = scene.CreateObject("settings-language-title", &screen);
  AddRect(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-260, 110});
  AddLabel(title, Tr("Language"), kTitleFont, kInk);

  const std::string& chosen = SceneValues::settings.language;
  std::vector<std::pair<std::string, std::string>> choices = {{"", Tr("System language")}};
  for (const GameLanguage& language : GameLanguages()) {
    choices.emplace_back(language.code, language.name);
  }
  constexpr float kPitch = 150;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const std::string code = choices[i].first;
    // The system entry, whose code is empty, is also marked when the stored code is not one of the
    // game's languages, so the list still shows a current choice.
    bool current = code == chosen || (code.empty() && !IsGameLanguage(chosen));
    // The centres run down from -250 in steps of 150, so -250, -400, -550 and on, with 26 units
    // between buttons of height 124.
    AddButton(screen, "settings-language-" + (code.empty() ? std::string("system") : code),
              choices[i].second, current ? kChosenColor : kValueColor, {0.5f, 1}, {0.5f, 0.5f},
              {0, -250 - kPitch * float(i)}, {760, 124}, window,
              [code](SettingsWindow& w) { w.ChooseLanguage(code); });
  }
  AddButton(screen, "settings-language-back", Tr("Back"), kStepColor, {0.5f, 0}, {0.5f, 0},
            {-220, 56}, {400, 130}, window, [](SettingsWindow& w) { w.ShowSettings(); });
}

void BuildSettingsWindow(engine::GameObject& root) {
  engine::GameObject& panel = BuildDialogFrame(root, "settings-window", kPanelSize, kPanelColor);
  auto& settings = root.AddComponent<SettingsWindow>();
  BuildSettingsScreen(panel, settings);
  BuildLanguageScreen(panel, settings);

  // The close button, at the foot's right on both screens.
  engine::Scene& scene = panel.scene();
  // A child of the panel and not of either screen, so it stays in place when the screens are
  // switched.
  engine::GameObject& close = scene.CreateObject(SettingsWindow::kClose, &panel);
  AddRect(close, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {220, 56}, {400, 130});
  AddImage(close, UiSprite(close, "button"), kCloseColor, true);
  auto& button = close.AddComponent<engine::Button>();
  // A key awaited takes its back action off the stack first, so that the window's goes next.
  engine::Ref<SettingsWindow> window = settings.ref<SettingsWindow>();
  button.AddClickHandler([window] {
    if (SettingsWindow* target = window.Get()) target->StopAwaiting();
  });
  button.AddClickHandler(CloseDialogClick(root));
  engine::GameObject& text = scene.CreateObject("settings-close-text", &close);
  AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-36, -16});
  AddLabel(text, Tr("Close"), 56, {1, 1, 1, 1});
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.25f};
}

}  // namespace

void RegisterSettingsTemplate(engine::Resources& resources) {
  resources.RegisterTemplate(SettingsWindow::kTemplate, BuildSettingsWindow);
}

}  // namespace brickfall
