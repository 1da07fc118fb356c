#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/ui_pointer_handler.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

/// A one-line text box: pressing it gives it the keyboard; typed text (keys, a paste, a phone's
/// on-screen keyboard) goes in, Backspace takes the last character out. It shows its text, or
/// its placeholder while empty, in `label`. Put it on an object with an image that catches the
/// pointer.
class TextField : public Component, public UIPointerHandler {
 public:
  /// Where the text shows.
  Ref<TextLabel> label;
  std::string placeholder;
  Color textColor{0, 0, 0, 1};
  Color placeholderColor{0, 0, 0, 0.4f};
  /// Longest text it takes, in characters.
  std::size_t maxLength = 32;
  /// Letters typed go in as capitals.
  bool upperCase = false;
  /// Runs when Enter is pressed while the field has the keyboard.
  std::function<void()> onSubmit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool focused() const { return focused_; }
  /// Gives the field the keyboard, or takes it away.
  void SetFocused(bool focused);

  /// Pressed by the pointer: takes the keyboard.
  void OnPointerDown() override { SetFocused(true); }
  /// Shows the text as it starts.
  void OnCreated() override { Refresh(); }
  /// Takes the frame's typing while focused.
  void OnUpdate() override;
  /// Gives the keyboard back.
  void OnDisabled() override { SetFocused(false); }

 private:
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
