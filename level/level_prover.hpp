#pragma once

#include <memory>
#include <string>

#include "engine/core/engine_system.hpp"
#include "state/own_level_play.hpp"

namespace brickfall {

/// Where a proof of a level stands.
struct LevelProofResult {
  enum class Outcome {
    kRunning,
    /// The built-in player finished the level.
    kFinished,
    /// The limit of simulated time passed first.
    kNotFinished,
    /// The level could not be played at all.
    kFailed,
  };
  Outcome outcome = Outcome::kRunning;
  /// Seconds of game play simulated so far (to the level-complete window once finished).
  double simulatedSeconds = 0;
  int ballsLost = 0;
  int bricksBroken = 0;
  int totalBricks = 0;
  /// What went wrong, for kFailed.
  std::string error;
};

/// One proof under way: the built-in player plays a level off-screen, a slice at a time.
class LevelProof {
 public:
  virtual ~LevelProof() = default;
  /// Simulates frames for at most `budgetSeconds` of real time (at least one frame) while the
  /// proof runs; nothing once it has its outcome.
  virtual void Slice(double budgetSeconds) = 0;
  virtual const LevelProofResult& result() const = 0;
};

/// Proves levels finishable: starts proofs that the built-in player plays on a level in an
/// engine of their own, off-screen, with the same frames, seed and spare hearts as the proof
/// of the shipped levels. The program adds the one it has as an engine system.
class LevelProver : public engine::EngineSystem {
 public:
  /// Simulated seconds a proof may take before the level counts as not finished.
  static constexpr double kLimitSeconds = 900;

  /// Starts a proof of `level`.
  virtual std::unique_ptr<LevelProof> Start(const OwnLevelPlay& level) = 0;
};

}  // namespace brickfall
