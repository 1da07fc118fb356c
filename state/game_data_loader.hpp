#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Loads the progress record into the shared state when its scene starts; in the menu scene it
/// then merges the built-in level catalogue into the record and saves it.
class GameDataLoader : public engine::Component {
 public:
  void OnCreated() override;

  /// Catalogue merge: records are paired by position; the catalogue's colours, light and glow
  /// replace the saved ones, a pack's first level is always unlocked, and catalogue levels the
  /// saved list lacks are appended.
  static void CompareNewLevels(engine::Engine& engine);
};

}  // namespace brickfall
