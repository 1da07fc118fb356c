/*
 * Checks the shared helpers of Utilities in a running engine: the notice at the top of the screen,
 * delayed calls, month names and the connection test. The current notice is reached through the
 * static handle messageTopCreated, which has to be checked for null. A delay is a routine started
 * on a component, so its owner decides how long it lives and the game clock decides when it fires.
 */
#include "common/utilities.hpp"

#include <gtest/gtest.h>

#include "common/generic_top_message.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class UtilitiesTest : public testing_support::GameFixture {
 protected:
  UtilitiesTest() { RegisterContent(); }

  GenericTopMessage* ShownMessage() {
    engine::GameObject* object = Utilities::messageTopCreated.Get();
    return object ? object->GetComponent<GenericTopMessage>() : nullptr;
  }
};

TEST_F(UtilitiesTest, TopMessageColoursFollowTheType) {
  struct Case {
    int type;
    engine::Color text;
    engine::Color shadow;
  };
  // Types 1 and 2 have colours of their own; 0 and 3 get white for both text and shadow. The
  // components are bytes divided by 255, for example 145 / 255 = 0.5686275.
  const Case cases[] = {
      {1, {0.5686275f, 0.8039216f, 0.5411765f, 1}, {0.015686275f, 0.23921569f, 0, 0.24705882f}},
      {2, {1, 0.5764706f, 0.5254902f, 1}, {0.40784314f, 0.07450981f, 0, 0.24705882f}},
      {0, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {3, {1, 1, 1, 1}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Utilities::CreateMessageTop(*engine_, "Game progress uploaded.",
                                Utilities::MessageTopTypes(c.type));
    // Fetched again in each pass, because a new notice replaces the last one and an earlier
    // pointer would be stale.
    GenericTopMessage* shown = ShownMessage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message->text, "Game progress uploaded.");
    EXPECT_EQ(shown->message->color, c.text) << "type " << c.type;
    EXPECT_EQ(shown->shadow->color, c.shadow) << "type " << c.type;
  }
}

TEST_F(UtilitiesTest, ANewTopMessageReplacesTheLastOne) {
  Utilities::CreateMessageTop(*engine_, "first", Utilities::MessageTopTypes::Error);
  Utilities::CreateMessageTop(*engine_, "", Utilities::MessageTopTypes::Success);
  // Allows the first notice a frame to go before the notices are counted.
  Frames(1);
  auto notices = engine_->scene().FindComponents<GenericTopMessage>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->message->text, "");
  // This green value belongs to Success, so the notice left over is the second one.
  EXPECT_EQ(notices[0]->message->color.g, 0.8039216f);
}

TEST_F(UtilitiesTest, TopMessageLeavesByItself) {
  Utilities::CreateMessageTop(*engine_, "bye", Utilities::MessageTopTypes::Success);
  engine_->time().timeScale = 0;  // it runs on real time
  Seconds(5);
  EXPECT_TRUE(engine_->scene().FindComponents<GenericTopMessage>().empty());
}

// Gives the delays a component to run on, since StartRoutine is called on a component.
class DelayRecorder : public engine::Component {
 public:
  int calls = 0;
};

TEST_F(UtilitiesTest, DelayRunsOnceAfterGameTime) {
  engine::GameObject& owner = engine_->scene().CreateObject("owner");
  auto& recorder = owner.AddComponent<DelayRecorder>();
  recorder.StartRoutine(Utilities::Delay([&] { ++recorder.calls; }, 0.5f));

  engine_->time().timeScale = 0;
  // At speed 0 two real seconds add no game time, so none of the half second is used up.
  Seconds(2);
  EXPECT_EQ(recorder.calls, 0) << "a paused clock never lets a timed call fire";
  engine_->time().timeScale = 1;
  // Half a second is 30 frames of 1/60 s. Checking after 29 and after 31 leaves room for rounding
  // on the frame between.
  Frames(29);
  EXPECT_EQ(recorder.calls, 0);
  Frames(2);
  EXPECT_EQ(recorder.calls, 1);
  Seconds(2);
  EXPECT_EQ(recorder.calls, 1);
}

TEST_F(UtilitiesTest, DelayDiesWithItsObject) {
  engine::GameObject& owner = engine_->scene().CreateObject("owner");
  int calls = 0;
  owner.AddComponent<DelayRecorder>().StartRoutine(Utilities::Delay([&] { ++calls; }, 0.5f));
  // Six frames are a tenth of a second, so the routine is still waiting when its owner is
  // destroyed.
  Frames(6);
  engine_->scene().Destroy(owner);
  Seconds(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(UtilitiesTest, ZeroDelayWaitsForTheNextFrame) {
  engine::GameObject& owner = engine_->scene().CreateObject("owner");
  int calls = 0;
  owner.AddComponent<DelayRecorder>().StartRoutine(Utilities::Delay([&] { ++calls; }, 0));
  // Even a zero delay does not run its callback inside StartRoutine, so the caller can finish its
  // own work first.
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(UtilitiesTest, ShortMonthsAndConnection) {
  ASSERT_EQ(Utilities::ShortMonths().size(), 12u);
  EXPECT_EQ(Utilities::ShortMonths().front(), "Jan");
  EXPECT_EQ(Utilities::ShortMonths().back(), "Dec");
  EXPECT_TRUE(Utilities::CheckForConnectionAvailability(*engine_));
  // The helper follows the device's state at once; no frame is needed in between.
  engine_->device().SetInternetReachable(false);
  EXPECT_FALSE(Utilities::CheckForConnectionAvailability(*engine_));
}

}  // namespace
}  // namespace brickfall
