/*
 * Checks how GameSettingsManager turns a display size into a rendering resolution, first through
 * its static calculation and then by adding the component to a fresh engine. The second part reads
 * the screen straight after AddComponent, without running a frame, so the resolution has to be in
 * force by then.
 */
#include "common/game_settings_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace brickfall {
namespace {

TEST(Resolution, SixtyPercentOfEachSideRoundedToThePixel) {
  using R = GameSettingsManager::Resolution;
  struct Case {
    R native;
    R rendered;
  };
  const Case cases[] = {
      {{720, 1280}, {432, 768}},
      {{1080, 2400}, {648, 1440}},
      {{1440, 3200}, {864, 1920}},
      {{1, 3}, {1, 2}},  // 0.6 and 1.8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameSettingsManager::ResolutionFor(c.native.width, c.native.height), c.rendered)
        << c.native.width << " x " << c.native.height;
  }
}

TEST(Resolution, AppliedOnlyWhereTheGameFillsAKnownDisplay) {
  // The resolution is the whole window's: a scene that caps the drawing's shape (the play
  // field's 9:16) keeps the cap inside it, centred, instead of losing the resolution to it.
  struct Case {
    const char* name;
    bool touch;
    int displayWidth;
    float maxAspect;
    int expectedWidth;
    int expectedWindowWidth;
  };
  // At 60 percent, 1800 x 2400 gives a window of 1080 x 1440. A 9:16 cap allows the scene 1440 * 9
  // / 16 = 810 of that width. On the phone the window is 648 wide, under 810, so the cap changes
  // nothing.
  const Case cases[] = {
      {"phone browser", true, 1080, 0, 648, 648},
      {"phone browser, capped scene narrower than the cap", true, 1080, 9.0f / 16, 648, 648},
      {"tablet browser, capped scene", true, 1800, 9.0f / 16, 810, 1080},
      {"desktop window", false, 1080, 0, 540, 540},
      {"display size unknown", true, 0, 0, 540, 540},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine.log().SetEcho(false);
    engine.device().SetTouchPlatform(c.touch);
    engine.screen().SetMaxAspect(c.maxAspect);
    engine.screen().displayWidth = c.displayWidth;
    // An unknown display is zero on both sides, and then the window stays at 540 x 960.
    engine.screen().displayHeight = c.displayWidth ? 2400 : 0;
    engine.scene().CreateObject("game-settings-manager").AddComponent<GameSettingsManager>();
    EXPECT_EQ(engine.screen().width, c.expectedWidth) << c.name;
    EXPECT_EQ(engine.screen().OuterWidth(), c.expectedWindowWidth) << c.name;
    EXPECT_EQ(engine.screen().height, c.touch && c.displayWidth ? 1440 : 960) << c.name;
  }
}

}  // namespace
}  // namespace brickfall
