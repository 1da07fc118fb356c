#pragma once

namespace brickfall {

/// The play scene's score bar as the floors below it reach it: the ScoreBar, which sits on the
/// flow floor, registers itself in `SceneValues::scoreBar` under this face.
class ScoreBarService {
 public:
  virtual ~ScoreBarService() = default;
  /// A drop was caught: the bar shows the new percentage, and lights a star when one is due.
  virtual void UpdateBar() = 0;
};

}  // namespace brickfall
