/*
 * Carries out what the scenes' buttons ask for: changing scene, locking a pressed button, opening
 * dialogs and requesting adverts. Scene changes and button locks start at once and finish in a
 * delayed callback. Dialogs are tied to the back-action stack in SceneValues, where opening one
 * pushes an action that clicks its close button by name. Templates, dialog paths and sign-in hooks
 * are optional, and a handler whose part is unset skips that step.
 */
#include "common/buttons_clicks.hpp"

#include "common/time_handler.hpp"
#include "engine/core/engine.hpp"
#include "state/crono_counter.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void ButtonsClicks::LoadScene(const std::string& target) {
  // The menu of one's own level is where it was started from: the maker or the menu.
  const OwnLevelPlay* own = SceneValues::PlayedOwnLevel();
  // The name is copied here, so neither the reset below nor the delayed callback relies on `own`.
  const std::string sceneName = target == "MainMenu" && own ? own->returnScene : target;
  SceneValues::ResetValues();
  CronoCounter::SaveSecondsPlayed(engine());
  if (fadeInScene) scene().Instantiate(fadeInScene);
  // The un-pausing waits for the callback too, so a game that was paused stays so during the fade.
  WaitAsync(kSceneChangeMs, [this, sceneName] {
    TimeHandler::UnPauseGame(engine());
    // Slow motion must not outlive its scene: a play after a game over or a won level would
    // otherwise run its physics twenty times finer, and play differently.
    TimeHandler::RestoreFixedStep(engine());
    SceneValues::cameFromLevelRoom = true;
    engine().LoadScene(sceneName);
  });
}

void ButtonsClicks::DisableButtonTemporarily(engine::Button& button) {
  button.interactable = false;
  // Stays empty when the scene has no canvas template, and the clean-up below then finds nothing
  // to destroy.
  engine::Ref<engine::GameObject> blocker;
  if (emptyCanvas) blocker = scene().Instantiate(emptyCanvas).ref();
  engine::Ref<engine::Button> locked = button.ref<engine::Button>();
  // The button or the canvas may be gone before the 500 ms are over, so both are held as Refs and
  // checked again.
  WaitAsync(kButtonLockMs, [this, locked, blocker] {
    if (engine::Button* still = locked.Get()) still->interactable = true;
    if (engine::GameObject* canvas = blocker.Get()) scene().Destroy(*canvas);
  });
}

void ButtonsClicks::SoundClick() {
  engine::GameObject* object = scene().Find("buttons-click-sound");
  if (auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr) {
    source->Play();
  }
}

void ButtonsClicks::RevertAndroidBackAction() {
  if (!SceneValues::AndroidGoBackActions.empty()) SceneValues::AndroidGoBackActions.pop_back();
}

void ButtonsClicks::InstantiateGetHeartsDialog() {
  OpenDialog(heartsDialog);
}

void ButtonsClicks::CloseHeartsDialog() {
  if (!heartsDialog.closeButton.empty()) ClickButtonNamed(engine(), heartsDialog.closeButton);
}

void ButtonsClicks::WatchRewardVideoAd(int reward) {
  // The limit concerns the hearts reward alone: with 3 hearts a request for code 1 stops here,
  // while codes 2 and 3 go on.
  if (reward == RewardedAdService::kHearts && SceneValues::hearts >= kMostHeartsForAdvert) return;
  if (RewardedAdService* ads = SceneValues::SceneAdManager.Get()) ads->WatchRewardAd(reward);
}

void ButtonsClicks::OpenSavedGamesWindow() {
  OpenDialog(cloudWindow);
}

void ButtonsClicks::OpenSettingsWindow() {
  OpenDialog(settingsWindow);
}

void ButtonsClicks::OpenDialog(const Dialog& dialog) {
  // Returns before the push, so a scene without this dialog gets no back action for it.
  if (dialog.path.empty()) return;
  PushClickBackAction(engine(), dialog.closeButton);
  scene().Instantiate(engine().resources().Template(dialog.path));
}

void ButtonsClicks::PromptSignInToPlayServices() {
  if (signInRequested) signInRequested();
}

void ButtonsClicks::PromptSignOutPlayServices() {
  if (signOutRequested) signOutRequested();
}

ButtonsClicks* ButtonsClicks::Find(engine::Engine& engine) {
  engine::GameObject* object = engine.scene().Find("buttons-clicks");
  return object ? object->GetComponent<ButtonsClicks>() : nullptr;
}

bool ButtonsClicks::ClickButtonNamed(engine::Engine& engine, const std::string& name) {
  engine::GameObject* object = engine.scene().Find(name);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->Click();
  return true;
}

// The button is looked up when the action runs, not now: OpenDialog pushes the action before the
// dialog exists. Running it does not remove the entry; RevertAndroidBackAction does that.
void ButtonsClicks::PushClickBackAction(engine::Engine& engine, const std::string& name) {
  engine::Engine* owner = &engine;
  SceneValues::AndroidGoBackActions.push_back(
      [owner, name] { return ClickButtonNamed(*owner, name); });
}

}  // namespace brickfall
