#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/services/sign_in_prompt.hpp"
#include "engine/ui/text_field.hpp"

namespace brickfall {

/// The sign-in prompt "ui/cloud-sign-in": "Keep your progress safe in the cloud", with Create
/// cloud account, I have a transfer code (a page with a text field) and Not now. It answers
/// the game-services client once and closes.
class CloudSignInDialog : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/cloud-sign-in";
  /// The "Not now" button, which the back key clicks.
  static constexpr const char* kNotNowButton = "cloud-sign-in-not-now-button";

  /// The first page, with the three choices.
  engine::Ref<engine::GameObject> choices;
  /// The page where the transfer code is typed.
  engine::Ref<engine::GameObject> codePage;
  engine::Ref<engine::TextField> codeField;
  /// Gets the answer; set by the prompt that opened the dialog.
  engine::SignInPrompt::AnswerHandler answered;

  void CreateAccount();
  void ShowCodePage();
  void ShowChoices();
  void SubmitCode();
  void NotNow();

  /// Runs at the end of the frame the dialog went away in: an unanswered prompt counts as
  /// closed.
  void OnDestroyed() override;

 private:
  /// Answers once, takes the back action off the stack and closes the dialog.
  void Answer(engine::SignInPrompt::Answer answer);
  bool done_ = false;
};

/// The game's sign-in prompt for the game-services client: it opens CloudSignInDialog over the
/// current scene, and tells sign-in problems as top messages.
class CloudSignInPrompt : public engine::SignInPrompt {
 public:
  explicit CloudSignInPrompt(engine::Engine& engine) : engine_(engine) {}
  void Ask(AnswerHandler answered) override;
  void Tell(const std::string& problem) override;

 private:
  engine::Engine& engine_;
};

}  // namespace brickfall
