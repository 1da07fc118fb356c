#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/services/http_transport.hpp"
#include "scenes/advert_set_up.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

/// A headless engine with a fresh data folder, the shared state back at its start values and,
/// when asked, the game's content registered.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  /// Adds the game's engine systems and the adverts of `adverts` (scripted fills unless told),
  /// with drawing off (nothing looks at the frames; a test that does turns it on), and the cloud
  /// client's answers taken within `cloudLimits`.
  void AddSystems(brickfall::AdvertSource adverts = brickfall::AdvertSource::kFill,
                  const engine::HttpLimits& cloudLimits = {});
  /// Registers the game's art, templates and scenes.
  void RegisterContent();
  /// Runs `count` frames of 1/60 s.
  void Frames(int count);
  /// Runs frames until `seconds` of real time have passed.
  void Seconds(double seconds);
  /// The text of the top message shown last; "" when none is up.
  static std::string ShownTopMessage();

  TempDir dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
