/*
 * Edits a string from each frame's typing while focused and mirrors it into a label. Changes of
 * text or focus end in Refresh, which also draws the caret, so a focused field refreshes every
 * frame to keep it blinking.
 */
#include "engine/ui/text_field.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"

namespace engine {

namespace {

/// Real seconds of one blink of the caret, shown then hidden.
constexpr double kCaretBlinkSeconds = 0.5;

}  // namespace

void TextField::SetText(std::string text) {
  text_ = std::move(text);
  if (text_.size() > maxLength) text_.resize(maxLength);
  Refresh();
}

void TextField::SetFocused(bool focused) {
  // This return also keeps an unfocused field that gets disabled from switching off the text input
  // another field has asked for.
  if (focused_ == focused) return;
  focused_ = focused;
  if (Input* input = engine().GetSystem<Input>()) input->SetTextInputWanted(focused);
  Refresh();
}

void TextField::OnUpdate() {
  if (!focused_) return;
  Input* input = engine().GetSystem<Input>();
  if (!input) return;
  for (char c : input->textEntered()) {
    // One line of plain characters: what a code or a name needs.
    if (c < 0x20 || c > 0x7e || text_.size() >= maxLength) continue;
    text_.push_back(upperCase && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
  }
  if (input->GetKeyDown("Backspace") && !text_.empty()) {
    // Typed characters are one byte each, so this removes a whole one.
    text_.pop_back();
  }
  Refresh();
  // Submitting comes last, so the handler finds this frame's typing already in the text and the
  // label.
  if (onSubmit && (input->GetKeyDown("Return") || input->GetKeyDown("Keypad Enter"))) onSubmit();
}

void TextField::Refresh() {
  TextLabel* shown = label.Get();
  if (!shown) return;
  // Even half-seconds show the caret: 1.2 s gives 2, shown; 1.7 s gives 3, hidden.
  bool caret = focused_ && int(engine().time().realtime / kCaretBlinkSeconds) % 2 == 0;
  if (text_.empty() && !focused_) {
    shown->text = placeholder;
    shown->color = placeholderColor;
  } else {
    shown->text = text_ + (caret ? "|" : "");
    shown->color = textColor;
  }
}

}  // namespace engine
