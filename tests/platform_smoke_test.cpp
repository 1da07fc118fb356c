/*
 * Runs one frame on a bare engine and checks it is counted.
 */
#include <gtest/gtest.h>

#include "platform/engine.hpp"

TEST(EngineSmoke, RunsAFrame) {
  engine::Engine engine;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.time().frameCount, 1);
}
