#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The sign-in prompt that a game-services client shows when it may ask the player. The game
/// draws it in its own style; the client only learns the player's answers.
///
/// "Not now" and a prompt that goes away end it. After "Create cloud account" or a transfer code
/// the prompt stays up and waits while the client tries: Done closes it once the player is
/// signed in; Tell says why the try did not work, and the prompt takes another answer, with what
/// the player typed still in it.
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
  /// Shows the prompt; `answered` runs on the main thread with each of the player's answers.
  virtual void Ask(AnswerHandler answered) = 0;
  /// Tells the player in their own words why the last answer did not sign them in; the prompt
  /// takes another. With no prompt up, the player is told all the same.
  virtual void Tell(const std::string& problem) = 0;
  /// The last answer signed the player in: the prompt closes.
  virtual void Done() = 0;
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
