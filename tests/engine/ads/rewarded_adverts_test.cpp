/*
 * Checks when RewardedAdverts reports the outcome of loading and showing an advert, and in which
 * order. ScriptedAdverts takes the ad provider's place and answers as its load and show fields
 * say, and the subscribed callbacks append a line to heard_. The SDK holds answers back until the
 * next engine frame, so the tests run a frame between a call and the notification they expect.
 */
#include "engine/ads/rewarded_adverts.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/scripted_adverts.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

/// The SDK over scripted adverts, with every notification written down as it arrives.
class RewardedAdvertsTest : public ::testing::Test {
 protected:
  // The engine owns the SDK and the SDK owns the scripted provider, so both references depend on
  // engine_ staying alive. The cast holds because the provider created here is a ScriptedAdverts.
  RewardedAdvertsTest()
      : sdk_(engine_.AddSystem(
            std::make_unique<RewardedAdverts>(engine_, std::make_unique<ScriptedAdverts>()))),
        script_(static_cast<ScriptedAdverts&>(sdk_.provider())) {}

  // Subscribes before loading, so the answer cannot arrive without a listener. The name is copied
  // into each callback to tell adverts apart in heard_.
  RewardedAd Loading(const std::string& name) {
    RewardedAd ad = sdk_.CreateRewardedAd("unit-7");
    sdk_.Subscribe(ad, {[this, name] { heard_.push_back(name + " loaded"); },
                        [this, name] { heard_.push_back(name + " failed"); },
                        [this, name] { heard_.push_back(name + " earned"); },
                        [this, name] { heard_.push_back(name + " closed early"); }});
    sdk_.Load(ad);
    return ad;
  }
  void Frame() { engine_.Frame(1.0 / 60); }

  // Has to be declared first: sdk_ is initialised from engine_, and script_ from sdk_.
  Engine engine_;
  RewardedAdverts& sdk_;
  ScriptedAdverts& script_;
  std::vector<std::string> heard_;
};

TEST_F(RewardedAdvertsTest, NotificationsComeInTheNextFrameNeverInsideTheCall) {
  RewardedAd ad = Loading("a");
  EXPECT_EQ(script_.lastUnitId, "unit-7");
  EXPECT_TRUE(heard_.empty()) << "the scripted fill answered at once; the SDK waits a frame";
  EXPECT_FALSE(sdk_.IsLoaded(ad));
  Frame();
  EXPECT_EQ(heard_, std::vector<std::string>{"a loaded"});
  ASSERT_TRUE(sdk_.IsLoaded(ad));

  sdk_.Show(ad);
  EXPECT_FALSE(sdk_.IsLoaded(ad)) << "not loaded once shown";
  EXPECT_EQ(heard_.size(), 1u);
  Frame();
  EXPECT_EQ(heard_.back(), "a earned");
  sdk_.Show(ad);
  Frame();
  EXPECT_EQ(script_.presents, 1) << "a shown advert cannot be shown again";
}

TEST_F(RewardedAdvertsTest, OutcomesOfLoadsAndShows) {
  struct Case {
    ScriptedAdverts::LoadOutcome load;
    ScriptedAdverts::ShowOutcome show;
    std::vector<std::string> heard;
  };
  using L = ScriptedAdverts::LoadOutcome;
  using S = ScriptedAdverts::ShowOutcome;
  const Case cases[] = {
      {L::kFill, S::kEarn, {"x loaded", "x earned"}},
      {L::kFill, S::kCloseEarly, {"x loaded", "x closed early"}},
      {L::kFail, S::kEarn, {"x failed"}},
      {L::kNever, S::kEarn, {}},
  };
  for (const Case& c : cases) {
    heard_.clear();
    // Set before Loading, because the scripted provider answers during the Load call.
    script_.load = c.load;
    script_.show = c.show;
    RewardedAd ad = Loading("x");
    Frame();
    // Called even where the load failed or got no answer; Show then adds nothing to heard_.
    sdk_.Show(ad);
    Frame();
    EXPECT_EQ(heard_, c.heard) << int(c.load) << int(c.show);
    EXPECT_FALSE(sdk_.showing());
    // Without this, each round would leave an advert behind and the final count would not be 0.
    sdk_.Destroy(ad);
  }
  EXPECT_EQ(sdk_.liveCount(), 0u);
}

TEST_F(RewardedAdvertsTest, AReleasedAdvertSaysNothingUnlessItWasOnScreen) {
  RewardedAd dropped = Loading("dropped");
  // Destroyed before the frame that would have delivered the loaded notification.
  sdk_.Destroy(dropped);
  Frame();
  EXPECT_TRUE(heard_.empty()) << "its load answer is dropped";

  // Replaced while on screen (the reload check does that): the viewer still gets the reward.
  script_.load = ScriptedAdverts::LoadOutcome::kFill;
  RewardedAd shown = Loading("shown");
  Frame();
  heard_.clear();
  sdk_.Show(shown);
  // Both calls come before the next frame, so the reward is still undelivered when the advert is
  // released.
  sdk_.Destroy(shown);
  Frame();
  EXPECT_EQ(heard_, std::vector<std::string>{"shown earned"});
  EXPECT_EQ(sdk_.liveCount(), 0u);
}

}  // namespace
}  // namespace engine
