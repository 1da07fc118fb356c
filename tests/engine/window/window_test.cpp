/*
 * Checks that the window system ties the engine's screen, renderer and input to SDL. Opening a
 * window writes its size to the screen, narrowed when a widest aspect is set, and later frames are
 * drawn at that size. Gamepad buttons become key names, which are read through Input like keyboard
 * keys. The tests that open a window select SDL's dummy driver first, because SDL reads that
 * variable when video starts.
 */
#include "engine/window/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"

namespace {

TEST(WindowTest, OpensAtPortraitSizeAndPresentsFrames) {
  // SDL's window-less video driver: a real window without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Engine engine;
  engine.log().SetEcho(false);
  // Unlike the window's default size, so the 540 × 960 checked below can only come from Open.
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

TEST(WindowTest, AWideWindowShowsACappedDrawingCentred) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Engine engine;
  engine.log().SetEcho(false);
  auto& renderer = engine.AddSystem(std::make_unique<engine::Renderer>());
  auto& window = engine.AddSystem(std::make_unique<engine::Window>());
  engine::WindowOptions options;
  options.width = 1920;
  options.height = 1080;
  // The drawing is at most 0.75 × 1080 = 810 pixels wide and the rest is split evenly, with (1920
  // - 810) / 2 = 555 on the left. It is set before Open because the sizes are checked straight
  // after it, without a frame between.
  engine.screen().maxAspect = 0.75f;
  ASSERT_TRUE(window.Open(engine, options));
  EXPECT_EQ(engine.screen().width, 810);
  EXPECT_EQ(engine.screen().height, 1080);
  EXPECT_EQ(engine.screen().OuterWidth(), 1920);
  EXPECT_EQ(engine.screen().Left(), 555);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(renderer.frame().width, 810);
}

TEST(WindowTest, GamepadButtonsAreTheGamesKeys) {
  const std::pair<int, const char*> cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "Return"},         {SDL_CONTROLLER_BUTTON_B, "Escape"},
      {SDL_CONTROLLER_BUTTON_START, "Pad Start"},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "F"}};
  for (auto [button, key] : cases) {
    ASSERT_NE(engine::Window::GamepadButtonKey(button), nullptr) << button;
    EXPECT_STREQ(engine::Window::GamepadButtonKey(button), key);
  }
  // A button without a key gives null, so callers must check before using the name as a string.
  EXPECT_EQ(engine::Window::GamepadButtonKey(SDL_CONTROLLER_BUTTON_GUIDE), nullptr);
}

TEST(WindowTest, AGamepadPluggedInWhileRunningSteersAsKeys) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Engine engine;
  engine.log().SetEcho(false);
  auto& input = engine.AddSystem(std::make_unique<engine::Input>(engine));
  auto& window = engine.AddSystem(std::make_unique<engine::Window>());
  ASSERT_TRUE(window.Open(engine));
  engine.Frame(1.0 / 60);
  // The dummy window never has the focus; SDL drops a gamepad's input without it otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // A virtual gamepad, plugged in now.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_TRUE(stick);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  ASSERT_TRUE(engine.log().Contains("Gamepad connected")) << "seen as a gamepad";

  // A pressed and the stick pushed right, then both let go.
  for (bool pressed : {true, false}) {
    // SDL only stores these virtual values until SDL_JoystickUpdate applies them, so the update
    // has to come before the frames. 30000 is near the axis's end at 32767, and 0 is its centre.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, pressed);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, pressed ? 30000 : 0);
    SDL_JoystickUpdate();
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(input.GetKey("Return"), pressed);
    EXPECT_EQ(input.GetKey("Right"), pressed);
  }
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
