/*
 * Opens the replace question, fills in the figures of both games and carries out the player's
 * choice. Ask puts the callback on the new dialog; Replace and Cancel both end in Close, which
 * gives back the one back action that Ask pushed.
 */
#include "cloud/cloud_replace_question.hpp"

#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* target = label.Get()) target->text = text;
}

}  // namespace

void CloudReplaceQuestion::Ask(engine::Engine& engine, const Side& device, const Side& cloud,
                               std::function<void()> replace) {
  ButtonsClicks::PushClickBackAction(engine, kCancelButton);
  engine::GameObject& dialog = engine.scene().Instantiate(engine.resources().Template(kTemplate));
  auto* question = dialog.GetComponent<CloudReplaceQuestion>();
  if (!question) return;
  SetText(question->deviceLevels, device.levels);
  SetText(question->deviceStars, device.stars);
  SetText(question->devicePlayTime, device.playTime);
  SetText(question->deviceDate, device.date);
  SetText(question->cloudLevels, cloud.levels);
  SetText(question->cloudStars, cloud.stars);
  SetText(question->cloudPlayTime, cloud.playTime);
  SetText(question->cloudDate, cloud.date);
  question->replace = std::move(replace);
}

void CloudReplaceQuestion::Replace() {
  if (closed_) return;
  // The callback leaves the member before Close and runs after it, so the question and its back
  // action are already out of the way for whatever the callback opens.
  std::function<void()> chosen = std::move(replace);
  Close();
  if (chosen) chosen();
}

void CloudReplaceQuestion::Cancel() {
  Close();
}

void CloudReplaceQuestion::Close() {
  // Without this check a second click would take another dialog's action off the back stack.
  if (closed_) return;
  closed_ = true;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->RevertAndroidBackAction();
  scene().Destroy(gameObject());
}

}  // namespace brickfall
