#pragma once

#include <array>
#include <string>

namespace brickfall {

/// The keys the player chose for the game's four actions, by the window's key names ("Space",
/// "A"). Fixed keys work beside them whatever is chosen: Enter aims, the arrows steer, and a
/// gamepad has its own buttons.
struct KeyBindings {
  enum class Action { kAim, kLeft, kRight, kPause };
  static constexpr std::size_t kActions = 4;

  std::string aim = "Space";
  std::string left = "A";
  std::string right = "D";
  std::string pause = "P";

  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

  std::string& Of(Action action);
  const std::string& Of(Action action) const;
  static constexpr std::array<Action, kActions> kAll{Action::kAim, Action::kLeft, Action::kRight,
                                                     Action::kPause};

  /// Longest key name kept, characters.
  static constexpr std::size_t kMaxKeyName = 32;
  /// Keys that keep their own meaning and cannot be chosen: the back key, the focus keys, Enter,
  /// the arrows, M (sound), F12 (screenshot) and the gamepad's Start.
  static bool Reserved(const std::string& key);
  /// Whether `key` may be chosen: a short printable name that is not reserved.
  static bool Bindable(const std::string& key);

  /// Gives `action` the key `key`; an action that had that key takes this action's old one, so
  /// no two actions share a key. False (and nothing changed) when the key may not be chosen.
  bool Bind(Action action, const std::string& key);
  /// Whether every key may be chosen and no two actions share one (a file's bindings are used
  /// only then).
  bool Valid() const;
};

}  // namespace brickfall
