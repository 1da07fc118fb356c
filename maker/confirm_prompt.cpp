#include "maker/confirm_prompt.hpp"

#include "common/buttons_clicks.hpp"
#include "common/dialog_frame.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "maker/maker_button.hpp"
#include "maker/maker_texts.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kPanel{1, 0.96f, 0.9f, 1};
constexpr engine::Color kInk{0.31f, 0.24f, 0.38f, 1};
constexpr engine::Color kRed{0.93f, 0.42f, 0.45f, 1};
constexpr engine::Color kViolet{0.62f, 0.55f, 0.95f, 1};

}  // namespace

void ConfirmPrompt::Show(engine::Scene& scene) const {
  engine::GameObject& root = scene.CreateObject(kName);
  root.SetTag("Popup");
  engine::GameObject& panel = BuildDialogFrame(root, kName, {960, 520}, kPanel);
  engine::GameObject& text = scene.CreateObject("confirm-prompt-question", &panel);
  AddCenteredRect(text, {0.5f, 1}, {0, -150}, {860, 200});
  AddLabel(text, question, 50, kInk);

  std::function<void()> close = CloseDialogClick(root);
  auto yes = [close, confirmed = confirmed] {
    close();
    if (confirmed) confirmed();
  };
  AddMakerButton(panel, kConfirmButton, confirm, kRed, {0.5f, 0}, {-215, 110}, {400, 130}, yes, 50);
  AddMakerButton(panel, kCancelButton, maker_texts::kCancel, kViolet, {0.5f, 0}, {215, 110},
                 {400, 130}, close, 50);
  ButtonsClicks::PushClickBackAction(scene.engine(), kCancelButton);
}

}  // namespace brickfall
