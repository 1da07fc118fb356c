#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/services/sign_in_prompt.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/text_label.hpp"
#include "state/tr.hpp"

namespace brickfall {

/// The sign-in prompt "ui/cloud-sign-in": "Keep your progress safe in the cloud", with Create
/// cloud account, I have a transfer code (a page with a text field) and Not now. "Not now"
/// answers and closes it; after the other two it waits for the server's answer, and either
/// closes (signed in) or shows why not under the choices or the typed code, which stays, so the
/// player can try again.
class CloudSignInDialog : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/cloud-sign-in";
  /// The "Not now" button, which the back key clicks.
  static constexpr const char* kNotNowButton = "cloud-sign-in-not-now-button";
  /// The code page's "Back" button, which the back key clicks on that page.
  static constexpr const char* kCodeBackButton = "cloud-sign-in-back-button";
  /// Shown while an answer is on its way to the server.
  static constexpr const char* kWaitingText = N_("Signing in...");

  /// The first page, with the three choices.
  engine::Ref<engine::GameObject> choices;
  /// The page where the transfer code is typed.
  engine::Ref<engine::GameObject> codePage;
  engine::Ref<engine::TextField> codeField;
  /// What became of the last try, on each page.
  engine::Ref<engine::TextLabel> choicesStatus;
  engine::Ref<engine::TextLabel> codeStatus;
  /// Gets the answers; set by the prompt that opened the dialog.
  engine::SignInPrompt::AnswerHandler answered;

  void CreateAccount();
  void ShowCodePage();
  void ShowChoices();
  void SubmitCode();
  void NotNow();

  /// The last try did not sign in: shows `problem` on the page in view and takes another try.
  void ShowProblem(const std::string& problem);
  /// The last try signed in: the dialog closes.
  void Finish();

  /// Runs at the end of the frame the dialog went away in: an unanswered prompt counts as
  /// closed.
  void OnDestroyed() override;

 private:
  /// Sends a try to the client and waits for its outcome, with the dialog still up.
  void Try(engine::SignInPrompt::Answer answer);
  /// Answers once for good, takes the back action off the stack and closes the dialog.
  void Close(engine::SignInPrompt::Answer answer);
  void SetStatus(const std::string& text, bool problem);
  /// Takes the code page's back action off the stack, if it is on it.
  void RevertCodeBack();
  bool done_ = false;
  bool codeBackPushed_ = false;
  bool waiting_ = false;
};

/// The game's sign-in prompt for the game-services client: it opens CloudSignInDialog over the
/// current scene; sign-in problems show in it, or as a top message when it is gone.
class CloudSignInPrompt : public engine::SignInPrompt {
 public:
  explicit CloudSignInPrompt(engine::Engine& engine) : engine_(engine) {}
  void Ask(AnswerHandler answered) override;
  void Tell(const std::string& problem) override;
  void Done() override;

 private:
  engine::Engine& engine_;
  engine::Ref<CloudSignInDialog> dialog_;
};

}  // namespace brickfall
