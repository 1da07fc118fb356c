/*
 * Runs the two pages of the sign-in dialog and links it to the game-services client through the
 * `answered` callback. A try locks the dialog in its waiting state until the client replies by way
 * of CloudSignInPrompt: Tell unlocks it with a problem text, Done closes it. Once done_ is set the
 * dialog has ended for good, and later tries, problems or closes do nothing.
 */
#include "cloud/cloud_sign_in_dialog.hpp"

#include "cloud/cloud_window_parts.hpp"
#include "common/buttons_clicks.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

/// The error red of the top messages, darker for the panel's light paper.
constexpr engine::Color kProblemInk{0.78f, 0.22f, 0.2f, 1};

}  // namespace

void CloudSignInDialog::CreateAccount() {
  Try({engine::SignInPrompt::Answer::Choice::kCreateAccount, ""});
}

void CloudSignInDialog::ShowCodePage() {
  // The pages stay put while a try is out, so its outcome shows on the page it was sent from.
  if (waiting_) return;
  SetStatus("", false);
  // On this page the back key goes back to the choices.
  if (!codeBackPushed_) ButtonsClicks::PushClickBackAction(engine(), kCodeBackButton);
  codeBackPushed_ = true;
  if (engine::GameObject* page = choices.Get()) page->SetActive(false);
  if (engine::GameObject* page = codePage.Get()) page->SetActive(true);
  if (engine::TextField* field = codeField.Get()) field->SetFocused(true);
}

void CloudSignInDialog::ShowChoices() {
  if (waiting_) return;
  SetStatus("", false);
  RevertCodeBack();
  if (engine::GameObject* page = codePage.Get()) page->SetActive(false);
  if (engine::GameObject* page = choices.Get()) page->SetActive(true);
}

void CloudSignInDialog::SubmitCode() {
  engine::TextField* field = codeField.Get();
  std::string code = field ? field->text() : "";
  // An empty field and one holding just spaces both give npos here; other text goes on exactly as
  // typed.
  if (code.find_first_not_of(' ') == std::string::npos) {
    SetStatus(Tr("Type the transfer code of your other device."), true);
    return;
  }
  Try({engine::SignInPrompt::Answer::Choice::kTransferCode, code});
}

void CloudSignInDialog::NotNow() {
  Close({engine::SignInPrompt::Answer::Choice::kNotNow, ""});
}

void CloudSignInDialog::Try(engine::SignInPrompt::Answer answer) {
  if (done_ || waiting_) return;
  waiting_ = true;
  SetStatus(Tr(kWaitingText), false);
  // Called but not moved from, because a failed try can be followed by another through the same
  // handler.
  if (answered) answered(std::move(answer));
}

void CloudSignInDialog::ShowProblem(const std::string& problem) {
  if (done_) return;
  waiting_ = false;
  SetStatus(problem, true);
}

void CloudSignInDialog::Finish() {
  if (done_) return;
  done_ = true;
  // Last pushed, first taken: the code page's action lies above the "Not now" action that the
  // prompt pushed.
  RevertCodeBack();
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->RevertAndroidBackAction();
  scene().Destroy(gameObject());
}

void CloudSignInDialog::RevertCodeBack() {
  if (!codeBackPushed_) return;
  codeBackPushed_ = false;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->RevertAndroidBackAction();
}

void CloudSignInDialog::SetStatus(const std::string& text, bool problem) {
  for (const auto* status : {&choicesStatus, &codeStatus}) {
    engine::TextLabel* label = status->Get();
    if (!label) continue;
    label->text = text;
    label->color = problem ? kProblemInk : CloudLook::kSoftInk;
  }
}

void CloudSignInDialog::Close(engine::SignInPrompt::Answer answer) {
  if (done_) return;
  // Finish sets done_ before the answer goes out, so OnDestroyed will not send kClosed as a second
  // one.
  Finish();
  if (answered) answered(std::move(answer));
}

void CloudSignInDialog::OnDestroyed() {
  // Still unset when the dialog went away by other means than Finish, even with a try waiting; the
  // client then gets kClosed.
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
    dialog_ = prompt->ref<CloudSignInDialog>();
  } else {
    answered({engine::SignInPrompt::Answer::Choice::kClosed, ""});
  }
}

void CloudSignInPrompt::Tell(const std::string& problem) {
  if (CloudSignInDialog* dialog = dialog_.Get()) return dialog->ShowProblem(problem);
  Utilities::CreateMessageTop(engine_, problem, Utilities::MessageTopTypes::Error);
}

void CloudSignInPrompt::Done() {
  if (CloudSignInDialog* dialog = dialog_.Get()) dialog->Finish();
}

}  // namespace brickfall
