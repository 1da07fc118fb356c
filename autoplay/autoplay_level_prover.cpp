/*
 * Starts level proofs on the engine's data folder and resources, handing ownership to the caller.
 */
#include "autoplay/autoplay_level_prover.hpp"

#include "autoplay/sliced_level_proof.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

std::unique_ptr<LevelProof> AutoplayLevelProver::Start(const OwnLevelPlay& level) {
  auto proof = std::make_unique<SlicedLevelProof>(
      level, engine_.device().DataDirectory() + "/proof", engine_.resources().root());
  // Done before returning, since the caller gets only a LevelProof.
  proof->ShareArt(engine_.resources());
  return proof;
}

}  // namespace brickfall
