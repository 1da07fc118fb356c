#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Turns the back key (escape, or the Android back key) into running the most recent action of
/// the back-action stack, without removing it. Checked every frame while its object is active.
class AndroidGoBackButton : public engine::Component {
 public:
  static constexpr const char* kNothingToRun = "No android back action found.";

  void OnUpdate() override;

  /// Runs the top back action; logs kNothingToRun when the stack is empty, the entry is not an
  /// action or the action could not run.
  void RunTopAction();
};

}  // namespace brickfall
