#pragma once

#include "platform/component.hpp"

namespace brickfall {

/// Turns the device's back key (escape on the desktop) into running the newest action of the
/// back-action stack. The action stays on the stack: the screen it closes removes it.
class AndroidGoBackButton : public engine::Component {
 public:
  static constexpr const char* kNothingToRun = "No android back action found.";

  /// Checks the back key once a frame.
  void OnUpdate() override;
  /// Runs the top back action; logs kNothingToRun when the stack is empty, the entry holds no
  /// action or the action could not run.
  void GoBack();
};

}  // namespace brickfall
