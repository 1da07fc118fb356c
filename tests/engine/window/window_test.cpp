#include "engine/window/window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.hpp"
#include "engine/render/renderer.hpp"

namespace {

TEST(WindowTest, OpensAtPortraitSizeAndPresentsFrames) {
  // SDL's window-less video driver: a real window without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Engine engine;
  engine.log().SetEcho(false);
  engine.screen().width = 10;
  engine.screen().height = 10;
  auto& renderer = engine.AddSystem(std::make_unique<engine::Renderer>());
  auto& window = engine.AddSystem(std::make_unique<engine::Window>());
  ASSERT_TRUE(window.Open(engine)) << engine.log().lines().back().text;
  EXPECT_TRUE(window.isOpen());
  EXPECT_EQ(engine.screen().width, 540);
  EXPECT_EQ(engine.screen().height, 960);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(renderer.frame().width, 540);
  EXPECT_FALSE(window.quitRequested());
}

}  // namespace
