#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace brickfall {

/// A dialog that asks for one line of text: a title, a text box that has the keyboard at once,
/// "Done" and "Cancel" (the back key cancels too). Done runs `done` with the text and closes the
/// dialog when `done` answers ""; otherwise the dialog stays and shows the answer as the reason.
struct TextPrompt {
  static constexpr const char* kName = "text-prompt";
  static constexpr const char* kDoneButton = "text-prompt-done";
  static constexpr const char* kCancelButton = "text-prompt-cancel";

  std::string title;
  std::string placeholder;
  std::string text;
  std::size_t maxLength = 24;
  bool upperCase = false;
  std::function<std::string(const std::string&)> done;

  /// Opens the dialog over `scene`.
  void Show(engine::Scene& scene) const;
};

}  // namespace brickfall
