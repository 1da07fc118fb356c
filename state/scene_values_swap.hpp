#pragma once

#include <memory>

namespace brickfall {

/// A second set of the values SceneValues holds, for a scene that runs beside the current one in
/// an engine of its own (the proof of a level, played off-screen while the maker is shown).
/// Exchange swaps the two sets, so that each engine's frames see their own values: swap in before
/// the other engine's frames, and out again after them.
class SceneValuesSwap {
 public:
  /// A set with the values the process starts with.
  SceneValuesSwap();
  ~SceneValuesSwap();
  SceneValuesSwap(const SceneValuesSwap&) = delete;
  SceneValuesSwap& operator=(const SceneValuesSwap&) = delete;

  /// Exchanges this set with the one SceneValues holds now.
  void Exchange();

 private:
  struct Values;
  std::unique_ptr<Values> values_;
};

}  // namespace brickfall
