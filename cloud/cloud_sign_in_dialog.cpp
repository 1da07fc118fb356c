#include "cloud/cloud_sign_in_dialog.hpp"

#include "common/buttons_clicks.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "state/tr.hpp"

namespace brickfall {

void CloudSignInDialog::CreateAccount() {
  Answer({engine::SignInPrompt::Answer::Choice::kCreateAccount, ""});
}

void CloudSignInDialog::ShowCodePage() {
  if (engine::GameObject* page = choices.Get()) page->SetActive(false);
  if (engine::GameObject* page = codePage.Get()) page->SetActive(true);
  if (engine::TextField* field = codeField.Get()) field->SetFocused(true);
}

void CloudSignInDialog::ShowChoices() {
  if (engine::GameObject* page = codePage.Get()) page->SetActive(false);
  if (engine::GameObject* page = choices.Get()) page->SetActive(true);
}

void CloudSignInDialog::SubmitCode() {
  engine::TextField* field = codeField.Get();
  std::string code = field ? field->text() : "";
  if (code.find_first_not_of(' ') == std::string::npos) {
    Utilities::CreateMessageTop(engine(), Tr("Type the transfer code of your other device."),
                                Utilities::MessageTopTypes::Error);
    return;
  }
  Answer({engine::SignInPrompt::Answer::Choice::kTransferCode, code});
}

void CloudSignInDialog::NotNow() {
  Answer({engine::SignInPrompt::Answer::Choice::kNotNow, ""});
}

void CloudSignInDialog::Answer(engine::SignInPrompt::Answer answer) {
  if (done_) return;
  done_ = true;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->RevertAndroidBackAction();
  scene().Destroy(gameObject());
  if (answered) answered(std::move(answer));
}

void CloudSignInDialog::OnDestroyed() {
  if (done_) return;
  done_ = true;
  if (answered) answered({engine::SignInPrompt::Answer::Choice::kClosed, ""});
}

void CloudSignInPrompt::Ask(AnswerHandler answered) {
  ButtonsClicks::PushClickBackAction(engine_, CloudSignInDialog::kNotNowButton);
  engine::GameObject& dialog =
      engine_.scene().Instantiate(engine_.resources().Template(CloudSignInDialog::kTemplate));
  if (auto* prompt = dialog.GetComponent<CloudSignInDialog>()) {
    prompt->answered = std::move(answered);
  } else {
    answered({engine::SignInPrompt::Answer::Choice::kClosed, ""});
  }
}

void CloudSignInPrompt::Tell(const std::string& problem) {
  Utilities::CreateMessageTop(engine_, problem, Utilities::MessageTopTypes::Error);
}

}  // namespace brickfall
