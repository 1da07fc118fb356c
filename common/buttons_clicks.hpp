#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"

namespace brickfall {

/// The handlers that buttons of either scene call: scene changes with their fade, the short lock
/// of a pressed button, the click sound and the back-action stack. Each scene has one object
/// named "buttons-clicks" that carries it.
class ButtonsClicks : public engine::Component {
 public:
  /// Real time between the start of a scene change and the new scene, milliseconds.
  static constexpr int kSceneChangeMs = 500;
  /// Real time a pressed button stays locked, milliseconds.
  static constexpr int kButtonLockMs = 500;

  /// Full-screen fade made when a scene change starts.
  engine::ObjectTemplate fadeInScene;
  /// Kept for the scene's author; the click sound is found by name.
  engine::Ref<engine::AudioSource> clickSound;
  /// An empty canvas that catches all pointer input while a button is locked.
  engine::ObjectTemplate emptyCanvas;

  /// Resets the play state, saves the play time, fades, and 500 ms of real time later
  /// un-pauses and loads `sceneName`. Returns at once.
  void LoadScene(const std::string& sceneName);
  /// Locks `button` for 500 ms of real time behind an input-catching canvas.
  void DisableButtonTemporarily(engine::Button& button);
  /// Plays the sound of the object named "buttons-click-sound".
  void SoundClick();
  /// Removes the top action of the back-action stack without running it.
  void RevertAndroidBackAction();
  /// Pushes the back action that clicks the hearts dialog's close button, then opens the dialog
  /// (`heartsDialog`).
  void InstantiateGetHeartsDialog();
  /// Closes the hearts dialog through its close button; nothing when it is not open.
  void CloseHeartsDialog();
  /// Asks the scene's rewarded-ad service (`SceneValues::SceneAdManager`) to show an advert for
  /// the reward code `reward` (1 hearts, 2 continue, 3 unlock level); the hearts reward is
  /// dropped without a word while the player holds 3 hearts or more.
  void WatchRewardVideoAd(int reward);

  /// Pushes the back action that clicks the cloud save window's close button, then opens the
  /// window (`cloudWindow`).
  void OpenSavedGamesWindow();
  /// Pushes the back action that clicks the settings window's close button, then opens the
  /// window (`settingsWindow`).
  void OpenSettingsWindow();
  /// Asks the game services to sign in, prompting the player (`signInRequested`).
  void PromptSignInToPlayServices();
  /// Signs out of the game services (`signOutRequested`).
  void PromptSignOutPlayServices();

  /// The cloud save's sign-in and sign-out, wired by the scene's builder; a scene without cloud
  /// save leaves them empty and the two handlers above do nothing.
  std::function<void()> signInRequested;
  std::function<void()> signOutRequested;

  /// A dialog that a handler opens: the resource path of its template and the name of the button
  /// that closes it, which its back action clicks.
  struct Dialog {
    std::string path;
    std::string closeButton;
  };
  /// The dialogs of the features above this floor, set by the scene's builder; a scene without
  /// one leaves it empty, and its handler does nothing.
  Dialog heartsDialog;
  Dialog cloudWindow;
  Dialog settingsWindow;
  /// Hearts from which the hearts advert is no longer offered.
  static constexpr int kMostHeartsForAdvert = 3;

  /// The ButtonsClicks of the scene's object named "buttons-clicks"; null when there is none.
  static ButtonsClicks* Find(engine::Engine& engine);
  /// Runs every click handler of the button on the active object named `name`; false when there
  /// is no such button.
  static bool ClickButtonNamed(engine::Engine& engine, const std::string& name);
  /// Pushes a back action that clicks the button on the active object named `name`; the action
  /// answers false when there is none.
  static void PushClickBackAction(engine::Engine& engine, const std::string& name);

 private:
  void OpenDialog(const Dialog& dialog);
};

}  // namespace brickfall
