#pragma once

#include "engine/ads/advert_provider.hpp"

namespace engine {

/// Adverts that follow a script, for tests and headless runs: every fetch fills, fails or never
/// answers, and every advert shown is watched to the end or closed early, as set below. The
/// settings may change between calls. Answers come at once (the SDK delivers them a frame later).
class ScriptedAdverts : public AdvertProvider {
 public:
  enum class LoadOutcome { kFill, kFail, kNever };
  enum class ShowOutcome { kEarn, kCloseEarly };

  ScriptedAdverts(LoadOutcome load = LoadOutcome::kFill, ShowOutcome show = ShowOutcome::kEarn)
      : load(load), show(show) {}

  void Fetch(Engine& engine, const std::string& unitId,
             std::function<void(bool filled)> done) override;
  void Present(Engine& engine, const std::string& unitId,
               std::function<void(bool earned)> closed) override;

  LoadOutcome load;
  ShowOutcome show;
  /// Fetches and presentations asked for so far.
  int fetches = 0;
  int presents = 0;
  /// The ad unit of the last fetch.
  std::string lastUnitId;
};

}  // namespace engine
