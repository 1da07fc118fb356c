#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The question "ui/cloud-replace-question", asked before an upload would replace a cloud game
/// that has more levels passed or a longer play time than this device: both games side by side
/// (levels, stars, play time, date) with "Replace the cloud game" and "Cancel". One tap must not
/// lose a game.
class CloudReplaceQuestion : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/cloud-replace-question";
  /// The "Cancel" button, which the back key clicks.
  static constexpr const char* kCancelButton = "cloud-replace-cancel-button";

  /// What one side shows.
  struct Side {
    std::string levels, stars, playTime, date;
  };

  engine::Ref<engine::TextLabel> deviceLevels, deviceStars, devicePlayTime, deviceDate;
  engine::Ref<engine::TextLabel> cloudLevels, cloudStars, cloudPlayTime, cloudDate;
  /// Runs when the player chooses to replace the cloud game; set by whoever asks.
  std::function<void()> replace;

  /// Opens the question over the current scene with the two sides; `replace` runs on "Replace
  /// the cloud game". Cancel (or the back key) only closes it.
  static void Ask(engine::Engine& engine, const Side& device, const Side& cloud,
                  std::function<void()> replace);

  void Replace();
  void Cancel();

 private:
  /// Takes the back action off the stack and closes the question, once.
  void Close();
  bool closed_ = false;
};

}  // namespace brickfall
