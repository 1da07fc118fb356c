#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The sign-in prompt that a game-services client shows when it may ask the player. The game
/// draws it in its own style; the client only learns the player's answer.
class SignInPrompt {
 public:
  struct Answer {
    enum class Choice {
      kCreateAccount,  ///< make a new cloud account for this device
      kTransferCode,   ///< sign in to an existing account with `code`
      kNotNow,         ///< the player turned the prompt down
      kClosed,         ///< the prompt went away unanswered (its scene ended)
    };
    Choice choice = Choice::kClosed;
    std::string code;
  };
  using AnswerHandler = std::function<void(Answer)>;

  virtual ~SignInPrompt() = default;
  /// Shows the prompt; `answered` runs once, on the main thread, with the player's answer.
  virtual void Ask(AnswerHandler answered) = 0;
  /// Tells the player in their own words why a sign-in did not work.
  virtual void Tell(const std::string& problem) = 0;
};

/// What a signed-in cloud account shows of itself to its player.
class CloudAccountInfo {
 public:
  virtual ~CloudAccountInfo() = default;
  /// The code that signs another device into this account ("XXXX-XXXX-XXXX-XXXX"); empty when
  /// no account is signed in or this device does not know it.
  virtual std::string TransferCode() const = 0;
  /// Lets the game give the client its prompt.
  virtual void SetSignInPrompt(std::shared_ptr<SignInPrompt> prompt) = 0;
};

}  // namespace engine
