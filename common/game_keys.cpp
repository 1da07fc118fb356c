/*
 * Answers each question about an action by testing the player's chosen key, fixed keys or both
 * against the input state passed in. Nothing is stored between calls: the bindings are read from
 * SceneValues::settings each time, so a changed key counts from the next call.
 */
#include "common/game_keys.hpp"

#include <initializer_list>

#include "state/scene_values.hpp"

namespace brickfall {

namespace {

using Check = bool (engine::Input::*)(const std::string&) const;

// The check is a pointer to one of Input's key queries, so one key list serves held, pressed and
// released alike.
bool Any(const engine::Input& input, Check check, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if ((input.*check)(key)) return true;
  }
  return false;
}

const KeyBindings& Keys() {
  return SceneValues::settings.keys;
}

/// A fixed key counts for its action unless the player gave it to another one.
bool Fixed(const engine::Input& input, Check check, const char* key) {
  // With Space chosen for moving left, Space no longer confirms. With Space chosen for aiming this
  // returns false too, but ConfirmPressed has already accepted the key through AimKey.
  const KeyBindings& keys = Keys();
  for (KeyBindings::Action action : KeyBindings::kAll) {
    if (keys.Of(action) == key) return false;
  }
  return (input.*check)(key);
}

/// The aiming keys: the chosen one and Enter (a gamepad's A).
bool AimKey(const engine::Input& input, Check check) {
  return (input.*check)(Keys().aim) || Any(input, check, {"Return", "Keypad Enter"});
}

bool ShiftHeld(const engine::Input& input) {
  return Any(input, &engine::Input::GetKey, {"Left Shift", "Right Shift"});
}

}  // namespace

bool GameKeys::LeftHeld(const engine::Input& input) {
  return input.GetKey(Keys().left) || input.GetKey("Left");
}

bool GameKeys::RightHeld(const engine::Input& input) {
  return input.GetKey(Keys().right) || input.GetKey("Right");
}

bool GameKeys::AimPressed(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKeyDown);
}

bool GameKeys::AimHeld(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKey);
}

bool GameKeys::AimReleased(const engine::Input& input) {
  // With Space as the chosen key and Enter down as well, letting go of Space is no release, since
  // Enter still holds the aim; the launch waits for the last key.
  return AimKey(input, &engine::Input::GetKeyUp) && !AimHeld(input);
}

bool GameKeys::PausePressed(const engine::Input& input) {
  return input.GetKeyDown(Keys().pause) || input.GetKeyDown(kPadStart);
}

bool GameKeys::MutePressed(const engine::Input& input) {
  return input.GetKeyDown("M");
}

bool GameKeys::SpeedHeld(const engine::Input& input) {
  return input.GetKey("F");
}

bool GameKeys::FocusNextPressed(const engine::Input& input, bool sideArrows) {
  // Shift decides which way Tab goes, so one press does not count for both directions.
  return (input.GetKeyDown("Tab") && !ShiftHeld(input)) || input.GetKeyDown("Down") ||
         (sideArrows && input.GetKeyDown("Right"));
}

bool GameKeys::FocusPreviousPressed(const engine::Input& input, bool sideArrows) {
  return (input.GetKeyDown("Tab") && ShiftHeld(input)) || input.GetKeyDown("Up") ||
         (sideArrows && input.GetKeyDown("Left"));
}

bool GameKeys::ConfirmPressed(const engine::Input& input) {
  return AimKey(input, &engine::Input::GetKeyDown) ||
         Fixed(input, &engine::Input::GetKeyDown, "Space");
}

}  // namespace brickfall
