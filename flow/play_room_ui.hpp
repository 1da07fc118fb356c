#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The play scene's head-up display: fills in the level title and the hearts count, makes the
/// back key toggle the pause, and handles the pause and sound buttons.
///
/// It sits on the display's canvas object, above the sound button: its set-up runs when the
/// object is created, before the sound button's atlas setter (a descendant) shows its sprite.
class PlayRoomUI : public engine::Component {
 public:
  /// Shown while the game is paused.
  engine::Ref<engine::GameObject> pauseOverlay;
  /// Its image shows `pauseImg` while playing and `unpauseImg` while paused.
  engine::Ref<engine::Button> pauseBtn;
  /// Carries an atlas sprite setter for its "volumeButton" or "muteButton" sprite.
  engine::Ref<engine::Button> audioBtn;
  engine::Sprite pauseImg;
  engine::Sprite unpauseImg;
  engine::Ref<engine::TextLabel> levelTitle;
  /// The hearts count.
  engine::Ref<engine::TextLabel> numerOfHearts;

  /// Set-up: not paused, the back key clicks the pause button, title, hearts count and the
  /// sound button's sprite name.
  void OnCreated() override;
  /// Runs when the window loses or gains focus: a loss pauses play at the start of the next
  /// frame (as a phone call would), unless a dialog blocks play; a gain resumes nothing.
  void OnFocusChanged(bool focused) override;
  /// Each frame: applies a pause asked for by a focus loss; P clicks the pause button and M the
  /// sound button.
  void OnUpdate() override;

  /// Bound to the pause button: un-pauses when paused; otherwise pauses unless a dialog tagged
  /// "Popup" is open.
  void PauseGame();
  /// Bound to the sound button: mutes or unmutes the effects, saves the choice and applies it
  /// to every source tagged "SFX".
  void EnableDisableAudio();

  /// "Level " + the pack letter in upper case + "-" + the number without its leading zeros:
  /// "a001" reads "Level A-1". Empty for an empty id.
  static std::string LevelTitle(const std::string& levelId);

 private:
  void SetPauseImage(const engine::Sprite& sprite);
  /// A focus loss waits for the next frame, so that a run ending on one is not left paused.
  bool pauseForFocus_ = false;
  void SetAudioSprite(const std::string& name);
};

}  // namespace brickfall
