#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/level_prover.hpp"
#include "state/own_level_play.hpp"
#include "state/scene_values_swap.hpp"

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace brickfall {

/// A proof of one level: the built-in player plays it in an engine of its own, headless, on the
/// same virtual 60 frames a second as `brickfall --headless --autoplay`, from a save of its own
/// with spare hearts, a slice of frames at a time. The game values of that engine are kept apart
/// from the ones of the engine that shows the maker (SceneValuesSwap), so the two never meet.
class SlicedLevelProof : public LevelProof {
 public:
  /// Hearts of the proof's save, as the proof of the shipped levels gives every run.
  static constexpr int kSpareHearts = 20;
  /// Simulated seconds after which a level whose build made no brick counts as failed.
  static constexpr double kBuildSeconds = 5;

  /// A proof of `level` (or, with `catalogueId`, of that shipped level), with the engine's data
  /// folder `dataFolder` (made when missing; the proof's save is written there), the game's
  /// resources in `resourcesRoot`, and `seed`.
  SlicedLevelProof(OwnLevelPlay level, std::string dataFolder, std::string resourcesRoot,
                   std::uint32_t seed = 1, double limitSeconds = LevelProver::kLimitSeconds,
                   std::string catalogueId = {});
  ~SlicedLevelProof() override;

  /// The first slice makes the proof's engine and loads its play scene, and simulates nothing;
  /// the ones after simulate frames within their budget.
  void Slice(double budgetSeconds) override;
  /// Takes the art from `art` (an engine's resources that outlive this proof) rather than
  /// drawing it again.
  void ShareArt(const engine::Resources& art) { art_ = &art; }
  const LevelProofResult& result() const override { return result_; }
  /// Frames simulated so far.
  long frames() const { return frames_; }

 private:
  /// Makes the engine and loads the play scene; values swapped in.
  void Start();
  /// Runs one frame and notes how the play stands; values swapped in.
  void Step();

  OwnLevelPlay level_;
  std::string catalogueId_;
  std::string dataFolder_;
  std::string resourcesRoot_;
  std::uint32_t seed_;
  double limitSeconds_;
  const engine::Resources* art_ = nullptr;
  SceneValuesSwap values_;
  std::unique_ptr<engine::Engine> engine_;
  LevelProofResult result_;
  long frames_ = 0;
};

}  // namespace brickfall
