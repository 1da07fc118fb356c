#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace brickfall {

/// A dialog that asks the player to confirm a step that cannot be undone: a question, the step's
/// button and "Cancel" (the back key cancels too).
struct ConfirmPrompt {
  static constexpr const char* kName = "confirm-prompt";
  static constexpr const char* kConfirmButton = "confirm-prompt-yes";
  static constexpr const char* kCancelButton = "confirm-prompt-cancel";

  std::string question;
  std::string confirm;
  std::function<void()> confirmed;

  /// Opens the dialog over `scene`.
  void Show(engine::Scene& scene) const;
};

}  // namespace brickfall
