/*
 * Runs the scene change, the button lock and the click sound of ButtonsClicks in a real engine. A
 * scene change shows a fade first and swaps the scene about half a second later, so the tests look
 * shortly before and shortly after that moment. Pause flag, time scale and physics step are left
 * altered on purpose before a load, to see that the new scene starts with normal values.
 */
#include "common/buttons_clicks.hpp"

#include <gtest/gtest.h>

#include "common/time_handler.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "flow/play_hud.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

/// A scene with the play scene's "buttons-clicks": its fade, its input blocker and its click
/// sound.
class ButtonsClicksTest : public testing_support::GameFixture {
 protected:
  // The content is registered so that "MainMenu" and "LevelRoom" can be loaded by name, and the
  // component is attached before SetUpButtonsClicks works on the scene.
  ButtonsClicksTest() {
    engine_->AddSystem(std::make_unique<engine::AudioSystem>());
    RegisterContent();
    engine_->scene().CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
    SetUpButtonsClicks(engine_->scene());
    Frames(1);
  }
  // Looks the component up on every call, because a scene change can replace it; the current scene
  // must hold one, as the result is dereferenced.
  ButtonsClicks& Clicks() { return *ButtonsClicks::Find(*engine_); }
  engine::Vec2 ScreenCentre() const {
    return {float(engine_->screen().width) / 2, float(engine_->screen().height) / 2};
  }
};

// The game is paused before each load, so the delay must not depend on game time running.
TEST_F(ButtonsClicksTest, TheSceneChangeFinishesWhilePausedAndTheNewSceneRunsAtNormalSpeed) {
  for (const char* target : {"MainMenu", "LevelRoom"}) {
    TimeHandler::PauseGame(*engine_);
    std::string from = engine_->activeSceneName();
    // Cleared on each pass, so a true value found later was set by this load.
    SceneValues::cameFromLevelRoom = false;
    ButtonsClicks* clicks = ButtonsClicks::Find(*engine_);
    if (!clicks) {
      // A scene built from the game's content: give it the handlers afresh.
      engine_->scene().CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
      SetUpButtonsClicks(engine_->scene());
      clicks = ButtonsClicks::Find(*engine_);
    }
    clicks->LoadScene(target);
    EXPECT_NE(engine_->scene().Find("ui/fade-in-scene"), nullptr) << target;
    // The checks fall at 0.45 and 0.55 seconds, which places the change between the two.
    Seconds(0.45);
    EXPECT_EQ(engine_->activeSceneName(), from) << target;
    Seconds(0.1);
    EXPECT_EQ(engine_->activeSceneName(), target);
    EXPECT_FLOAT_EQ(engine_->time().timeScale, 1) << target;
    EXPECT_FALSE(SceneValues::isGamePaused) << target;
    if (std::string(target) == "MainMenu") {
      // The menu reads the flag at once: it opens the level list and uses the flag up.
      EXPECT_NE(engine_->scene().Find("third-section"), nullptr);
      EXPECT_FALSE(SceneValues::cameFromLevelRoom);
    } else {
      // This pass starts from "MainMenu", so the flag is set even though no level room was left.
      EXPECT_TRUE(SceneValues::cameFromLevelRoom) << "whatever the target: " << target;
    }
  }
}

TEST_F(ButtonsClicksTest, EveryPlayStartsWithTheFullPhysicsStepAfterSlowMotion) {
  struct Case {
    const char* how;
    bool throughLoadScene;
  };
  for (const Case c : {Case{"LoadScene", true}, Case{"direct load", false}}) {
    // A game over or a won level left slow motion behind.
    TimeHandler::DoSlowMotion(*engine_);
    // Slow motion uses a step of 0.001, a twentieth of the normal 0.02. Asserting it first shows
    // that the later value was restored by the load and not simply left alone.
    ASSERT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.001f);
    if (c.throughLoadScene) {
      if (!ButtonsClicks::Find(*engine_)) {
        engine_->scene().CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
      }
      Clicks().LoadScene("LevelRoom");
      Seconds(0.6);
    } else {
      engine_->LoadScene("LevelRoom");
      // The direct load has no fade to wait for; one frame is enough for the new scene to be
      // active.
      Frames(1);
    }
    ASSERT_EQ(engine_->activeSceneName(), "LevelRoom") << c.how;
    EXPECT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.02f) << c.how;
    EXPECT_FLOAT_EQ(engine_->time().timeScale, 1) << c.how;
  }
}

TEST_F(ButtonsClicksTest, ALockedButtonSitsBehindAnInputCatcherFor500Milliseconds) {
  engine::GameObject& object = engine_->scene().CreateObject("some-button");
  auto& button = object.AddComponent<engine::Button>();
  Clicks().DisableButtonTemporarily(button);
  EXPECT_FALSE(button.interactable);
  // The same raycast finds nothing once the lock ends, so a hit here can only come from the
  // catcher.
  engine::GameObject* hit = engine::UIRaycaster::Raycast(engine_->scene(), ScreenCentre());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->parent()->name(), "ui/empty-canvas");
  Seconds(0.45);
  EXPECT_FALSE(button.interactable);
  Seconds(0.1);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(engine_->scene().Find("ui/empty-canvas"), nullptr);
  EXPECT_EQ(engine::UIRaycaster::Raycast(engine_->scene(), ScreenCentre()), nullptr);
}

TEST_F(ButtonsClicksTest, TheClickSoundIsAnEffectsSourceFoundByName) {
  engine::GameObject* sound = engine_->scene().Find("buttons-click-sound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->tag(), "SFX");
  auto* source = sound->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, "click");
  Clicks().SoundClick();
  // No frame passes after the call, so the source has to start playing within SoundClick itself.
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace brickfall
