/*
 * Moves the menu between its three sections in two stages. A move first turns pointer input off,
 * starts the leaving animation and prepares the next section; calls timed to the end of the
 * transition then enable the new section and disable the old one. Only the enabling steps turn
 * input back on, so a move that schedules none would leave the canvas dead. The stages share
 * selectedPack, which picks the title and list of section 3, and SceneValues::cameFromLevelRoom,
 * which marks a start after a play.
 */
#include "menu/main_menu_ui.hpp"

#include "common/calm_motion.hpp"
#include "common/utilities.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/level_packs.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

/// Seconds of simulation the background figures start with.
constexpr float kBackgroundPreRunSeconds = 30;

void SetState(engine::Animator* animator, int state) {
  if (animator) animator->SetInteger("state", state);
}

engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* target = object.Get();
  return target ? target->GetComponent<engine::Animator>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* target = button.Get()) target->interactable = interactable;
}

void ToTop(const engine::Ref<engine::Scrollbar>& bar) {
  if (engine::Scrollbar* target = bar.Get()) target->SetValue(1);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MainMenuUI::PackTitles() {
  std::vector<std::pair<std::string, std::string>> titles;
  for (const LevelPack& pack : LevelPacks()) {
    titles.emplace_back(pack.key, Tr(pack.title));
  }
  return titles;
}

std::vector<std::pair<char16_t, std::string>> MainMenuUI::PackLetters() {
  std::vector<std::pair<char16_t, std::string>> letters;
  for (const LevelPack& pack : LevelPacks()) letters.emplace_back(pack.letter, pack.key);
  return letters;
}

std::optional<std::string> MainMenuUI::GetPackBySelectedLevelID(const std::string& levelID) {
  if (levelID.empty()) return std::nullopt;
  // The step through unsigned char keeps a byte above 127 from being sign-extended where char is
  // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
  char16_t letter = char16_t(static_cast<unsigned char>(levelID[0]));
  for (const auto& [packLetter, name] : PackLetters()) {
    if (packLetter == letter) return name;
  }
  return std::nullopt;
}

void MainMenuUI::OnCreated() {
  ToTop(levelPacksScrollBar);
  ToTop(packScrollBar);
  if (engine::GameObject* figures = scene().Find("bg-figures")) {
    if (auto* particles = figures->GetComponent<engine::ParticleSystem>()) {
      CalmMotion::StartFigures(engine(), *particles, kBackgroundPreRunSeconds);
    }
  }
  // The map must be filled before EnableSection3 runs below, because LoadPackLevels looks the
  // title up in it. If two packs shared a key, emplace would keep the first title.
  seccion3PackTitles.clear();
  for (const auto& [name, title] : PackTitles()) seccion3PackTitles.emplace(name, title);

  // The flag is cleared here because this path never reaches EnableSection3, which clears it
  // otherwise. Without a showMyLevels callback the start falls through to the choice between
  // sections 1 and 3.
  if (SceneValues::PlayedOwnLevel() && showMyLevels) {
    SceneValues::cameFromLevelRoom = false;
    ActivateHeartsContainer();
    showMyLevels();
    return;
  }
  if (!SceneValues::cameFromLevelRoom) {
    EnableSection1();
    return;
  }
  // cameFromLevelRoom is still true at this point; EnableSection3 needs it to take the pack from
  // the level ID.
  ActivateHeartsContainer();
  EnableSection3();
}

void MainMenuUI::SetInput(bool on) {
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->receivesPointer = on;
}

// Each call starts a routine of its own, so two calls in a row both fall due 0.5 s from now, not
// one after the other.
void MainMenuUI::After(void (MainMenuUI::*step)()) {
  StartRoutine(Utilities::Delay([this, step] { (this->*step)(); }, kTransitionSeconds));
}

// The action holds a Ref and looks the button up at each press. It returns false once the button
// is gone, but true for a button that exists and is not interactable, even though nothing is
// clicked.
void MainMenuUI::PushBackButtonAction(const engine::Ref<engine::Button>& button) {
  SceneValues::AndroidGoBackActions.push_back([button] {
    engine::Button* target = button.Get();
    if (!target) return false;
    if (target->interactable) target->Click();
    return true;
  });
}

void MainMenuUI::GoToLevelPacks() {
  SetInteractable(seccion2BackButton, true);
  SetInput(false);
  SetState(AnimatorOf(Seccion1), 1);
  ActivateHeartsContainer();
  After(&MainMenuUI::EnableSection2);
  After(&MainMenuUI::DisableSection1);
  ToTop(levelPacksScrollBar);
}

void MainMenuUI::GoBackToMainMenu() {
  SetState(AnimatorOf(Seccion2), 1);
  SetState(AnimatorOf(heartsButton), 1);
  SetInput(false);
  After(&MainMenuUI::EnableSection1);
  After(&MainMenuUI::DisableSection2);
}

void MainMenuUI::GoToPackLevels(const std::string& packName) {
  // Switching this button off also silences its back action, which is not taken off the stack when
  // section 3 pushes its own.
  SetInteractable(seccion2BackButton, false);
  SetInput(false);
  SetInteractable(seccion3BackButton, true);
  SetState(AnimatorOf(Seccion2), 1);
  ActivateHeartsContainer();
  After(&MainMenuUI::EnableSection3);
  After(&MainMenuUI::DisableSection2);
  ToTop(packScrollBar);
  // Must come before LoadPackLevels, which reads it. The title and list are set at once, half a
  // second before section 3 is enabled.
  selectedPack = packName;
  LoadPackLevels();
}

void MainMenuUI::GoBackToLevelPacks() {
  SetInteractable(seccion2BackButton, true);
  SetInteractable(seccion3BackButton, false);
  SetInput(false);
  SetState(AnimatorOf(Seccion3), 1);
  ActivateHeartsContainer();
  After(&MainMenuUI::EnableSection2);
  After(&MainMenuUI::DisableSection3);
  // LoadPackLevels only turns lists on, so without this step the next pack's list would appear
  // together with the old one. The delay keeps the old list in view while section 3 plays its
  // leaving animation.
  After(&MainMenuUI::DisableAllSection3Packs);
  for (engine::GameObject* preview : scene().FindAllWithTag("LevelPreviewContainer")) {
    scene().Destroy(*preview);
  }
}

void MainMenuUI::SoundClick() {
  if (engine::AudioSource* sound = clickSound.Get()) sound->Play();
}

// Lists are matched by object name: a selectedPack of "x" turns on the list named "x-pack". A pack
// without an entry in the title map leaves the label's text as it was.
void MainMenuUI::LoadPackLevels() {
  auto title = seccion3PackTitles.find(selectedPack);
  if (engine::TextLabel* label = seccion3PackTitle.Get();
      label && title != seccion3PackTitles.end()) {
    label->text = title->second;
  }
  for (const engine::Ref<engine::GameObject>& list : packs) {
    engine::GameObject* object = list.Get();
    if (object && object->name() == selectedPack + "-pack") object->SetActive(true);
  }
}

void MainMenuUI::EnableSection1() {
  SetInput(true);
  SetActive(Seccion1, true);
  SetActive(heartsButton, false);
  SceneValues::ClearAndroidBackButtonAction();
}

void MainMenuUI::EnableSection2() {
  SetInput(true);
  SetActive(Seccion2, true);
  PushBackButtonAction(seccion2BackButton);
  ApplySectionLayout();
}

void MainMenuUI::EnableSection3() {
  SetInput(true);
  SetActive(Seccion3, true);
  // Taken once after a play. On other visits GoToPackLevels has already chosen the pack and loaded
  // its list. A missing or unmatched level ID makes selectedPack empty.
  if (SceneValues::cameFromLevelRoom) {
    SceneValues::cameFromLevelRoom = false;
    selectedPack = GetPackBySelectedLevelID(SceneValues::selectedLevelID.value_or("")).value_or("");
    LoadPackLevels();
  }
  PushBackButtonAction(seccion3BackButton);
  ApplySectionLayout();
}

void MainMenuUI::DisableSection1() {
  SetActive(Seccion1, false);
}

void MainMenuUI::DisableSection2() {
  SetActive(Seccion2, false);
}

void MainMenuUI::DisableSection3() {
  SetActive(Seccion3, false);
}

void MainMenuUI::DisableAllSection3Packs() {
  for (const engine::Ref<engine::GameObject>& list : packs) SetActive(list, false);
}

// Returns early while the container is active, so moving between sections 2 and 3 does not touch
// its animation. Otherwise it sets "state" back to 0, since GoBackToMainMenu sets it to 1.
void MainMenuUI::ActivateHeartsContainer() {
  engine::GameObject* hearts = heartsButton.Get();
  if (!hearts || hearts->activeSelf()) return;
  hearts->SetActive(true);
  SetState(hearts->GetComponentInChildren<engine::Animator>(), 0);
}

// Only child 0 is moved, so the content column has to be the first child of its section. The
// position is assigned, not added, so repeated calls do not push the column further down.
void MainMenuUI::ApplySectionLayout() {
  for (const char* name : {"second-section", "third-section"}) {
    engine::GameObject* section = scene().Find(name);
    engine::GameObject* first = section ? section->child(0) : nullptr;
    auto* rect = first ? first->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->anchoredPosition = kSectionContentPosition;
  }
}

}  // namespace brickfall
