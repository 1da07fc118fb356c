#include "state/key_bindings.hpp"

#include <gtest/gtest.h>

namespace brickfall {
namespace {

using Action = KeyBindings::Action;

TEST(KeyBindingsTest, ABoundKeyIsTheActionsAloneAndReservedKeysStayTheirs) {
  KeyBindings keys;
  EXPECT_TRUE(keys.Valid());
  EXPECT_TRUE(keys.Bind(Action::kLeft, "Q"));  // a French keyboard's A
  EXPECT_EQ(keys.left, "Q");
  // Taking another action's key swaps the two, so no two actions share one.
  EXPECT_TRUE(keys.Bind(Action::kPause, "D"));
  EXPECT_EQ(keys.pause, "D");
  EXPECT_EQ(keys.right, "P");
  EXPECT_TRUE(keys.Valid());
  for (const char* reserved :
       {"Escape", "Tab", "Return", "Left", "Up", "M", "F", "F12", "Pad Start"}) {
    EXPECT_FALSE(keys.Bind(Action::kAim, reserved)) << reserved;
  }
  for (const char* odd : {"", "\t", "a key name far too long to be a key's name at all"}) {
    EXPECT_FALSE(KeyBindings::Bindable(odd)) << odd;
  }
  EXPECT_EQ(keys.aim, "Space");
  keys.aim = "Q";  // as a damaged file might hold
  EXPECT_FALSE(keys.Valid());
}

}  // namespace
}  // namespace brickfall
