/*
 * Takes a house advert through its whole life in the advertising SDK: load, show, close, and the
 * callbacks that report the outcome. Loading subscribes before it starts the load, so `heard_`
 * holds the reports in the order they came. The tests then let the longest fetch pass, show the
 * advert and end it by its button, by a key or by destroying its object. After each ending the
 * game must get its keys back.
 */
#include "ads/house_adverts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/house_advert.hpp"
#include "engine/ads/rewarded_adverts.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/game_content.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

/// The advertising SDK over the house adverts, in an otherwise empty scene.
class HouseAdvertsTest : public testing_support::GameFixture {
 protected:
  HouseAdvertsTest() {
    AddGameSystems(*engine_);
    engine_->GetSystem<engine::Renderer>()->SetDrawing(false);
    AddAdverts(*engine_, AdvertSource::kHouse);
    RegisterContent();
    sdk_ = engine_->GetSystem<engine::RewardedAdverts>();
  }

  // The callbacks write to the fixture's one `heard_`, whichever advert they belong to. The second
  // callback is left empty, so its event leaves no trace there. The caller owns the handle.
  engine::RewardedAd Loading() {
    engine::RewardedAd ad = sdk_->CreateRewardedAd(AdManager::DefaultUnitId());
    sdk_->Subscribe(ad, {[this] { heard_.push_back("loaded"); },
                         {},
                         [this] { heard_.push_back("earned"); },
                         [this] { heard_.push_back("closed early"); }});
    sdk_->Load(ad);
    return ad;
  }
  // Searches the scene on each call; null before the advert is shown and again once its object is
  // gone.
  HouseAdvert* Shown() {
    engine::GameObject* object = engine_->scene().Find("house-advert");
    return object ? object->GetComponent<HouseAdvert>() : nullptr;
  }
  bool SoundPaused() { return engine_->GetSystem<engine::AudioSystem>()->paused(); }
  engine::Input& input() { return *engine_->GetSystem<engine::Input>(); }

  engine::RewardedAdverts* sdk_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(HouseAdvertsTest, LoadingTakesAShortMoment) {
  engine::RewardedAd ad = Loading();
  Seconds(HouseAdverts::kShortestFetch - 0.1);
  EXPECT_FALSE(sdk_->IsLoaded(ad));
  // Together with the wait above this makes the longest fetch plus 0.1 s, so any length in the
  // allowed range has ended.
  Seconds(HouseAdverts::kLongestFetch - HouseAdverts::kShortestFetch + 0.2);
  EXPECT_TRUE(sdk_->IsLoaded(ad));
  EXPECT_EQ(heard_, std::vector<std::string>{"loaded"});
}

TEST_F(HouseAdvertsTest, OnlyAnAdvertWatchedToTheEndEarnsTheReward) {
  struct Case {
    double watched;  // real seconds before the close button is pressed
    bool earned;
  };
  for (const Case c : {Case{2, false}, Case{HouseAdvert::kWatchSeconds + 0.2, true}}) {
    // Each round compares the whole list, so reports of the round before must not remain.
    heard_.clear();
    engine::RewardedAd ad = Loading();
    Seconds(HouseAdverts::kLongestFetch + 0.1);
    sdk_->Show(ad);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(SoundPaused());
    EXPECT_TRUE(input().keysBlocked());
    Frames(1);
    EXPECT_EQ(Shown()->secondsLeft(), 5);
    Seconds(c.watched);
    EXPECT_EQ(Shown()->earned(), c.earned) << c.watched;
    engine_->scene().Find(HouseAdvert::kCloseButton)->GetComponent<engine::Button>()->Click();
    // The close takes effect in the frames after the click: the object goes, the outcome is
    // reported, and sound and keys are released.
    Frames(2);
    EXPECT_EQ(Shown(), nullptr) << c.watched;
    EXPECT_EQ(heard_, (c.earned ? std::vector<std::string>{"loaded", "earned"}
                                : std::vector<std::string>{"loaded", "closed early"}))
        << c.watched;
    EXPECT_FALSE(SoundPaused());
    EXPECT_FALSE(input().keysBlocked());
    // Releases the advert so that the next round starts with none.
    sdk_->Destroy(ad);
  }
}

TEST_F(HouseAdvertsTest, KeysCloseTheAdvertWithoutReachingTheGameUnderIt) {
  engine::RewardedAd ad = Loading();
  Seconds(HouseAdverts::kLongestFetch + 0.1);
  sdk_->Show(ad);
  Seconds(HouseAdvert::kWatchSeconds + 0.1);
  input().Feed(engine::InputEvent::KeyDown(engine::Input::kEscapeKey));
  Frames(1);
  // The key was fed while the advert blocked the keys, so the game must not see it even in the
  // frame in which it closes the advert.
  EXPECT_FALSE(input().backKeyPressed()) << "the back key is the advert's";
  Frames(1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(heard_, (std::vector<std::string>{"loaded", "earned"}));
  EXPECT_FALSE(input().keysBlocked());
}

// No button or key ends this advert. The outcome must still be reported and the keys released, or
// the game would wait for an answer and stay deaf to input.
TEST_F(HouseAdvertsTest, AnAdvertThatGoesWithItsSceneCountsAsClosedEarly) {
  engine::RewardedAd ad = Loading();
  Seconds(HouseAdverts::kLongestFetch + 0.1);
  sdk_->Show(ad);
  Frames(1);
  engine_->scene().Destroy(Shown()->gameObject());
  Frames(2);
  EXPECT_EQ(heard_, (std::vector<std::string>{"loaded", "closed early"}));
  EXPECT_FALSE(input().keysBlocked());
}

TEST(HouseAdvertText, NamesThePackAndTheCatalogue) {
  EXPECT_EQ(HouseAdvert::Line(HouseAdvert::PackTitle("e")),
            "Ten packs, 274 levels: try the Halloween pack!");
}

}  // namespace
}  // namespace brickfall
