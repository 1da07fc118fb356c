#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "state/key_bindings.hpp"

namespace brickfall {

/// The settings window of the menu: sound on and off, the effects' loudness, the language,
/// brick marks, calm motion and the keys of the four actions. Every change is saved at once
/// (a read-modify-write of the save file). A new language or motion rebuilds the menu, which
/// opens this window again. Its screens: the settings, and the list of languages.
class SettingsWindow : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/settings-window";
  static constexpr const char* kClose = "settings-close-button";
  /// Steps of the effects volume, and how many there are from silent to full.
  static constexpr int kVolumeSteps = 10;

  engine::Ref<engine::GameObject> settingsScreen;
  engine::Ref<engine::GameObject> languageScreen;
  engine::Ref<engine::TextLabel> soundValue;
  engine::Ref<engine::TextLabel> volumeValue;
  engine::Ref<engine::RectTransform> volumeFill;
  engine::Ref<engine::TextLabel> languageValue;
  engine::Ref<engine::TextLabel> marksValue;
  engine::Ref<engine::TextLabel> calmValue;
  std::array<engine::Ref<engine::TextLabel>, KeyBindings::kActions> keyValues;

  /// When created: shows the settings as they are.
  void OnCreated() override;
  /// Each frame while a key is awaited: the first key pressed becomes the action's.
  void OnUpdate() override;

  void ToggleSound();
  /// Moves the effects volume by `steps` tenths, within silent and full.
  void ChangeVolume(int steps);
  void ToggleBrickMarks();
  void ToggleCalmMotion();
  void ShowLanguages();
  void ShowSettings();
  /// Takes `code` as the language ("" for the system's) and rebuilds the menu in it.
  void ChooseLanguage(const std::string& code);
  /// Waits for the key of `action` (pressing it again, or the back key, stops waiting).
  void AwaitKey(KeyBindings::Action action);
  /// Gives the four actions their usual keys.
  void ResetKeys();

  /// Stops waiting for a key, if one is awaited.
  void StopAwaiting();
  /// The action whose key is awaited; none while no key is.
  std::optional<KeyBindings::Action> awaited() const { return awaited_; }

  /// The name of a key as the player reads it ("Space" in the player's language, "A").
  static std::string KeyName(const std::string& key);
  /// "On" or "Off" in the player's language.
  static std::string OnOff(bool on);
  /// The name of the language in use for the language button: the chosen one, or "System
  /// language (…)" naming the one the system gave.
  static std::string LanguageChoice(const engine::Engine& engine);

 private:
  void Refresh();
  void SaveSettings();
  /// Saves and loads the menu again, this window open on it.
  void Rebuild();

  std::optional<KeyBindings::Action> awaited_;
  std::int64_t awaitedSince_ = 0;
};

}  // namespace brickfall
