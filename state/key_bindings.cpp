/*
 * Looks up, checks and swaps the player's keys. Bind and Valid both reach the names through Of and
 * judge them by Bindable.
 */
#include "state/key_bindings.hpp"

#include <algorithm>

namespace brickfall {

std::string& KeyBindings::Of(Action action) {
  switch (action) {
    case Action::kAim:
      return aim;
    case Action::kLeft:
      return left;
    case Action::kRight:
      return right;
    case Action::kPause:
      // Leaves the switch for the shared return below, so a reference is returned on every path.
      break;
  }
  return pause;
}

const std::string& KeyBindings::Of(Action action) const {
  return const_cast<KeyBindings&>(*this).Of(action);
}

bool KeyBindings::Reserved(const std::string& key) {
  static constexpr const char* kReserved[] = {
      "Escape", "AC Back", "Tab", "Return", "Keypad Enter", "Left",      "Right",
      "Up",     "Down",    "M",   "F",      "F12",          "Pad Start", "Backspace"};
  return std::any_of(std::begin(kReserved), std::end(kReserved),
                     [&key](const char* reserved) { return key == reserved; });
}

bool KeyBindings::Bindable(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyName || Reserved(key)) return false;
  // The bytes of a non-ASCII UTF-8 character fail this test whether char is signed or not.
  return std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

bool KeyBindings::Bind(Action action, const std::string& key) {
  if (!Bindable(key)) return false;
  std::string& mine = Of(action);
  for (Action other : kAll) {
    // With aim on "Space" and left on "A", binding "A" to aim first hands "Space" to left; `mine`
    // must still hold the old key here.
    if (other != action && Of(other) == key) Of(other) = mine;
  }
  mine = key;
  return true;
}

bool KeyBindings::Valid() const {
  for (Action action : kAll) {
    if (!Bindable(Of(action))) return false;
    for (Action other : kAll) {
      if (other != action && Of(other) == Of(action)) return false;
    }
  }
  return true;
}

}  // namespace brickfall
