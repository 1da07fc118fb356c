#pragma once

#include "engine/input/input.hpp"

namespace brickfall {

/// The keys of the game's actions: the ones the player chose in the settings (by default Space,
/// A, D and P) and fixed ones beside them. The window reports a gamepad as keys: the stick and
/// the d-pad as the arrow keys, A as Return, B as Escape (the back key), Start as "Pad Start"
/// and the right shoulder button as F.
struct GameKeys {
  /// The gamepad's Start button, which pauses whatever key pause has.
  static constexpr const char* kPadStart = "Pad Start";

  /// Paddle and arrow to the left or right: the chosen key or ← / →.
  static bool LeftHeld(const engine::Input& input);
  static bool RightHeld(const engine::Input& input);
  /// Aiming: the chosen key or Enter, held while aiming, released to launch.
  static bool AimPressed(const engine::Input& input);
  static bool AimHeld(const engine::Input& input);
  static bool AimReleased(const engine::Input& input);
  /// The chosen key (P) or Start pauses and resumes.
  static bool PausePressed(const engine::Input& input);
  /// M mutes and unmutes.
  static bool MutePressed(const engine::Input& input);
  /// F, held, runs the game faster, as holding the speed button does.
  static bool SpeedHeld(const engine::Input& input);
  /// Moving the focus between buttons: Tab or ↓ / → forward, Shift+Tab or ↑ / ← back; without
  /// `sideArrows`, ← and → do not count (they steer the paddle).
  static bool FocusNextPressed(const engine::Input& input, bool sideArrows = true);
  static bool FocusPreviousPressed(const engine::Input& input, bool sideArrows = true);
  /// Pressing the focused button: Enter, the aiming key, or Space while no action has it.
  static bool ConfirmPressed(const engine::Input& input);
};

}  // namespace brickfall
