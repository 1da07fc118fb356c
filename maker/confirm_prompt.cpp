/*
 * Builds a dialog with a question and two buttons; both close it, and only the confirming one goes
 * on to run the caller's callback.
 */
#include "maker/confirm_prompt.hpp"

#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_colors.hpp"
#include "maker/maker_texts.hpp"

namespace brickfall {

using maker_colors::kInk;
using maker_colors::kPanel;
using maker_colors::kRed;
using maker_colors::kViolet;

void ConfirmPrompt::Show(engine::Scene& scene) const {
  engine::GameObject& root = scene.CreateObject(kName);
  root.SetTag("Popup");
  engine::GameObject& panel = BuildDialogFrame(root, kName, {960, 520}, kPanel);
  engine::GameObject& text = scene.CreateObject("confirm-prompt-question", &panel);
  AddCenteredRect(text, {0.5f, 1}, {0, -150}, {860, 200});
  AddLabel(text, question, 50, kInk);

  std::function<void()> close = CloseDialogClick(root);
  // The callback is copied because the button is pressed after this call has returned, when the
  // prompt object may be gone. An empty callback just closes the dialog.
  auto yes = [close, confirmed = confirmed] {
    close();
    if (confirmed) confirmed();
  };
  AddMakerButton(panel, kConfirmButton, confirm, kRed, {0.5f, 0}, {-215, 110}, {400, 130}, yes, 50);
  AddMakerButton(panel, kCancelButton, Tr(maker_texts::kCancel), kViolet, {0.5f, 0}, {215, 110},
                 {400, 130}, close, 50);
  // The back key is tied to the button by name, so this must be the name given to the cancel
  // button.
  ButtonsClicks::PushClickBackAction(scene.engine(), kCancelButton);
}

}  // namespace brickfall
