/*
 * Runs the settings window: a changed setting goes into SceneValues, from there into the save
 * file, and the labels are then redrawn from SceneValues. Sound and volume are also passed to the
 * scene's effects at once, while language and calm motion load the menu scene again. Waiting for a
 * key is a state of its own: AwaitKey starts it and puts one entry on the back-action stack,
 * OnUpdate takes the key, and StopAwaiting ends it and takes the entry off.
 */
#include "menu/settings_window.hpp"

#include <algorithm>
#include <cmath>

#include "common/autoset_volume.hpp"
#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"
#include "engine/i18n/translations.hpp"
#include "engine/input/input.hpp"
#include "state/game_data_manager.hpp"
#include "state/game_languages.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// A ref that finds nothing is skipped, so Refresh can run while parts of the window are absent.
void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* target = label.Get()) target->text = text;
}

void Activate(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

/// The effects volume in whole steps of a tenth.
int VolumeStep() {
  // Rounded and not cut off, so that a stored value a hair under 0.7 still counts as step 7.
  return int(std::lround(SceneValues::settings.effectsVolume * SettingsWindow::kVolumeSteps));
}

/// Gives every effect of the scene the current volume.
void ApplyVolume(engine::Scene& scene) {
  for (AutosetVolume* volume : scene.FindComponents<AutosetVolume>()) volume->SetVolume();
}

}  // namespace

// Changes only what is shown; bindings keep the untranslated name. A key not listed here, such as
// a letter, is returned as it is.
std::string SettingsWindow::KeyName(const std::string& key) {
  // TRANSLATORS: names of keys on the keyboard, as the keys' labels say them.
  if (key == "Space") return TrC("key", "Space");
  if (key == "Left Shift") return TrC("key", "Left Shift");
  if (key == "Right Shift") return TrC("key", "Right Shift");
  if (key == "Left Ctrl") return TrC("key", "Left Ctrl");
  if (key == "Right Ctrl") return TrC("key", "Right Ctrl");
  if (key == "Left Alt") return TrC("key", "Left Alt");
  if (key == "Right Alt") return TrC("key", "Right Alt");
  if (key == "Delete") return TrC("key", "Delete");
  if (key == "Insert") return TrC("key", "Insert");
  if (key == "Home") return TrC("key", "Home");
  if (key == "End") return TrC("key", "End");
  if (key == "PageUp") return TrC("key", "Page Up");
  if (key == "PageDown") return TrC("key", "Page Down");
  return key;
}

std::string SettingsWindow::OnOff(bool on) {
  // TRANSLATORS: the state of a setting, on its button.
  return on ? TrC("setting", "On") : TrC("setting", "Off");
}

// Names the language in use, or gives its bare code if the game's list has no name for it. Without
// a valid choice stored, the name is wrapped as the system's.
std::string SettingsWindow::LanguageChoice(const engine::Engine& engine) {
  const std::string& chosen = SceneValues::settings.language;
  std::string shown = PlayerLanguage(engine);
  std::string name = shown;
  for (const GameLanguage& language : GameLanguages()) {
    if (shown == language.code) name = language.name;
  }
  if (IsGameLanguage(chosen)) return name;
  return Format(Tr("System ({0})"), name);
}

void SettingsWindow::OnCreated() {
  ShowSettings();
}

void SettingsWindow::Refresh() {
  SetText(soundValue, OnOff(SceneValues::sfxVolume > 0));
  int step = VolumeStep();
  // Multiplied before dividing, since these are whole numbers: 3 * 100 / 10 gives 30, while 3 / 10
  // would give 0.
  SetText(volumeValue, Format(Tr("{0}%"), step * 100 / kVolumeSteps));
  if (engine::RectTransform* fill = volumeFill.Get()) {
    fill->anchorMax.x = float(step) / float(kVolumeSteps);
  }
  SetText(languageValue, LanguageChoice(engine()));
  SetText(marksValue, OnOff(SceneValues::settings.brickMarks));
  SetText(calmValue, OnOff(SceneValues::settings.CalmMotionOn(engine().device())));
  const KeyBindings& keys = SceneValues::settings.keys;
  for (std::size_t i = 0; i < KeyBindings::kActions; ++i) {
    KeyBindings::Action action = KeyBindings::kAll[i];
    // An empty awaited_ equals no action, so each button shows its key while nothing is awaited.
    SetText(keyValues[i], awaited_ == action ? Tr("Press a key") : KeyName(keys.Of(action)));
  }
}

void SettingsWindow::SaveSettings() {
  // Loaded first, so that the fields not set here are written back as they were.
  GameData record = GameDataManager::LoadData(engine());
  record.sfxVolume = SceneValues::sfxVolume;
  record.settings = SceneValues::settings;
  GameDataManager::SaveData(engine(), record);
  Refresh();
}

void SettingsWindow::ToggleSound() {
  // On and off is kept apart from effectsVolume, so the chosen loudness is still there when the
  // sound comes back.
  SceneValues::sfxVolume = SceneValues::sfxVolume > 0 ? 0 : 1;
  SaveSettings();
  ApplyVolume(scene());
}

void SettingsWindow::ChangeVolume(int steps) {
  // At step 10 a press of plus stays at 10, and at step 0 a press of minus stays at 0.
  int step = std::clamp(VolumeStep() + steps, 0, kVolumeSteps);
  SceneValues::settings.effectsVolume = float(step) / float(kVolumeSteps);
  SaveSettings();
  ApplyVolume(scene());
}

void SettingsWindow::ToggleBrickMarks() {
  SceneValues::settings.brickMarks = !SceneValues::settings.brickMarks;
  SaveSettings();
}

void SettingsWindow::ToggleCalmMotion() {
  // Turns around the state in effect on this device, which is the one the button shows, and not
  // the stored value by itself.
  SceneValues::settings.calmMotion = !SceneValues::settings.CalmMotionOn(engine().device());
  Rebuild();
}

void SettingsWindow::ShowLanguages() {
  // Otherwise a key pressed over the list of languages would still be bound to the action.
  StopAwaiting();
  Activate(settingsScreen, false);
  Activate(languageScreen, true);
}

void SettingsWindow::ShowSettings() {
  Activate(languageScreen, false);
  Activate(settingsScreen, true);
  Refresh();
}

void SettingsWindow::ChooseLanguage(const std::string& code) {
  SceneValues::settings.language = IsGameLanguage(code) ? code : std::string();
  Rebuild();
}

void SettingsWindow::Rebuild() {
  SaveSettings();
  // Set before the load, so that the new menu finds it when it starts.
  SceneValues::openSettingsOnMenuStart = true;
  engine().LoadScene("MainMenu");
}

void SettingsWindow::AwaitKey(KeyBindings::Action action) {
  if (awaited_ == action) {
    StopAwaiting();
    return;
  }
  // Read before awaited_ changes. Going straight from one action to another keeps the entry
  // already on the stack; a second one would be left behind, as StopAwaiting pops only one.
  bool wasAwaiting = awaited_.has_value();
  awaited_ = action;
  // The key that pressed this button (Space on the focused button) is not the answer.
  awaitedSince_ = engine().time().frameCount;
  // The back key stops waiting, and not the window.
  if (!wasAwaiting) {
    engine::Ref<SettingsWindow> self = ref<SettingsWindow>();
    SceneValues::AndroidGoBackActions.push_back([self] {
      SettingsWindow* window = self.Get();
      if (!window) return false;
      window->StopAwaiting();
      return true;
    });
  }
  Refresh();
}

void SettingsWindow::StopAwaiting() {
  // Without this return a repeated call would pop an entry that belongs to something else, such as
  // the window's own.
  if (!awaited_) return;
  awaited_.reset();
  if (!SceneValues::AndroidGoBackActions.empty()) SceneValues::AndroidGoBackActions.pop_back();
  Refresh();
}

void SettingsWindow::ResetKeys() {
  StopAwaiting();
  SceneValues::settings.keys = KeyBindings{};
  SaveSettings();
}

void SettingsWindow::OnUpdate() {
  if (!awaited_ || engine().time().frameCount == awaitedSince_) return;
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  for (const std::string& key : input->keysDown()) {
    // A key that may not be bound is passed over, and the waiting goes on.
    if (!KeyBindings::Bindable(key)) continue;
    // Bound before StopAwaiting, which empties awaited_.
    SceneValues::settings.keys.Bind(*awaited_, key);
    StopAwaiting();
    SaveSettings();
    return;
  }
}

}  // namespace brickfall
