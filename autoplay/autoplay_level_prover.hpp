#pragma once

#include <memory>

#include "level/level_prover.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// The level prover of the program: each proof a SlicedLevelProof with its save in the folder
/// "proof" of the data folder.
class AutoplayLevelProver : public LevelProver {
 public:
  explicit AutoplayLevelProver(engine::Engine& engine) : engine_(engine) {}
  std::unique_ptr<LevelProof> Start(const OwnLevelPlay& level) override;

 private:
  engine::Engine& engine_;
};

}  // namespace brickfall
