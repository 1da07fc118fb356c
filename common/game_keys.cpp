#include "common/game_keys.hpp"

#include <initializer_list>

namespace brickfall {

namespace {

using Check = bool (engine::Input::*)(const std::string&) const;

bool Any(const engine::Input& input, Check check, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if ((input.*check)(key)) return true;
  }
  return false;
}

/// The aiming and confirming keys.
bool AimKey(const engine::Input& input, Check check) {
  return Any(input, check, {"Space", "Return", "Keypad Enter"});
}

bool ShiftHeld(const engine::Input& input) {
  return Any(input, &engine::Input::GetKey, {"Left Shift", "Right Shift"});
}

}  // namespace

bool GameKeys::LeftHeld(const engine::Input& input) {
  return Any(input, &engine::Input::GetKey, {"Left", "A"});
}

bool GameKeys::RightHeld(const engine::Input& input) {
  return Any(input, &engine::Input::GetKey, {"Right", "D"});
}

bool GameKeys::AimPressed(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKeyDown);
}

bool GameKeys::AimHeld(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKey);
}

bool GameKeys::AimReleased(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKeyUp) && !AimHeld(input);
}

bool GameKeys::PausePressed(const engine::Input& input) {
  return input.GetKeyDown("P");
}

bool GameKeys::MutePressed(const engine::Input& input) {
  return input.GetKeyDown("M");
}

bool GameKeys::SpeedHeld(const engine::Input& input) {
  return input.GetKey("F");
}

bool GameKeys::FocusNextPressed(const engine::Input& input, bool sideArrows) {
  return (input.GetKeyDown("Tab") && !ShiftHeld(input)) || input.GetKeyDown("Down") ||
         (sideArrows && input.GetKeyDown("Right"));
}

bool GameKeys::FocusPreviousPressed(const engine::Input& input, bool sideArrows) {
  return (input.GetKeyDown("Tab") && ShiftHeld(input)) || input.GetKeyDown("Up") ||
         (sideArrows && input.GetKeyDown("Left"));
}

bool GameKeys::ConfirmPressed(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKeyDown);
}

}  // namespace brickfall
