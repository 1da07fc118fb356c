/*
 * Builds a popup around one text field and wires three ways out of it. Return in the field and the
 * Done button share one submit closure, while Cancel uses the plain close action. The closures
 * hold references to the field and the reason label and look them up when they run, so a press
 * after the dialog is gone does nothing.
 */
#include "maker/text_prompt.hpp"

#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/text_field.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_colors.hpp"
#include "maker/maker_texts.hpp"

namespace brickfall {

using maker_colors::kGreen;
using maker_colors::kInk;
using maker_colors::kPanel;
using maker_colors::kViolet;

namespace {

constexpr engine::Color kReason{0.85f, 0.25f, 0.3f, 1};

}  // namespace

void TextPrompt::Show(engine::Scene& scene) const {
  engine::GameObject& root = scene.CreateObject(kName);
  root.SetTag("Popup");
  engine::GameObject& panel = BuildDialogFrame(root, kName, {960, 640}, kPanel);

  engine::GameObject& heading = scene.CreateObject("text-prompt-title", &panel);
  AddCenteredRect(heading, {0.5f, 1}, {0, -90}, {880, 90});
  AddLabel(heading, title, 56, kInk);

  engine::GameObject& box = scene.CreateObject("text-prompt-field", &panel);
  AddCenteredRect(box, {0.5f, 0.5f}, {0, 60}, {860, 120});
  AddImage(box, UiSprite(box, "panel-wide"), {1, 1, 1, 1}, true);
  engine::GameObject& typed = scene.CreateObject("text-prompt-typed", &box);
  // Stretched over the box but 60 units narrower, which leaves a margin of 30 on each side: 800 of
  // the 860 units.
  AddRect(typed, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  auto& typedLabel = AddLabel(typed, "", 46, kInk, false);
  auto& field = box.AddComponent<engine::TextField>();
  field.label = typedLabel.ref<engine::TextLabel>();
  field.placeholder = placeholder;
  field.textColor = kInk;
  field.placeholderColor = {kInk.r, kInk.g, kInk.b, 0.35f};
  field.maxLength = maxLength;
  field.upperCase = upperCase;
  // Set after the length and case rules, so both are in place when the starting text goes in.
  field.SetText(text);

  engine::GameObject& reason = scene.CreateObject("text-prompt-reason", &panel);
  AddCenteredRect(reason, {0.5f, 0.5f}, {0, -50}, {880, 80});
  auto& reasonLabel = AddLabel(reason, "", 38, kReason, false);

  engine::Ref<engine::TextField> fieldRef = field.ref<engine::TextField>();
  engine::Ref<engine::TextLabel> reasonRef = reasonLabel.ref<engine::TextLabel>();
  std::function<void()> close = CloseDialogClick(root);
  // Copies the callback, so the closure does not depend on this TextPrompt outliving Show. Without
  // a callback the problem is empty and the dialog simply closes. A refusal replaces the previous
  // reason and leaves the typed text alone.
  auto submit = [fieldRef, reasonRef, close, done = done] {
    engine::TextField* typedField = fieldRef.Get();
    if (!typedField) return;
    std::string problem = done ? done(typedField->text()) : std::string();
    if (problem.empty()) {
      close();
    } else if (engine::TextLabel* label = reasonRef.Get()) {
      label->text = problem;
    }
  };
  field.onSubmit = submit;
  AddMakerButton(panel, kDoneButton, Tr(maker_texts::kDone), kGreen, {0.5f, 0}, {-215, 110},
                 {400, 130}, submit, 50);
  AddMakerButton(panel, kCancelButton, Tr(maker_texts::kCancel), kViolet, {0.5f, 0}, {215, 110},
                 {400, 130}, close, 50);
  ButtonsClicks::PushClickBackAction(scene.engine(), kCancelButton);
  field.SetFocused(true);
}

}  // namespace brickfall
