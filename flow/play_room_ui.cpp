/*
 * Runs the play scene's pause and sound toggles and fills in its labels when created. The back key
 * and P click the pause button, whose handler is PauseGame, while a focus loss calls PauseGame
 * directly on the next update. Both toggles read their present state from SceneValues, not from a
 * member, then bring the button's sprite and the rest of the scene into line.
 */
#include "flow/play_room_ui.hpp"

#include <cctype>

#include "common/autoset_volume.hpp"
#include "common/game_keys.hpp"
#include "common/hearts_text.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "common/time_handler.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

constexpr const char* kVolumeSprite = "volumeButton";
constexpr const char* kMuteSprite = "muteButton";

}  // namespace

std::string PlayRoomUI::LevelTitle(const std::string& levelId) {
  if (levelId.empty()) return {};
  std::string number = levelId.substr(1);
  // For "a010" the search gives 1, so one character goes and "10" stays. If there are only zeros
  // it gives npos, which erases the whole number.
  number.erase(0, number.find_first_not_of('0'));
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  char pack = char(std::toupper(static_cast<unsigned char>(levelId[0])));
  // TRANSLATORS: the level's title in play; {0} is its pack letter and number, such as A-1.
  return Format(Tr("Level {0}"), std::string(1, pack) + "-" + number);
}

void PlayRoomUI::OnCreated() {
  SceneValues::isGamePaused = false;
  engine::Ref<engine::Button> pause = pauseBtn;
  // The action list is global, so the handler holds a Ref to the button instead of `this`; once
  // the button is gone it returns false.
  SceneValues::AndroidGoBackActions.push_back([pause] {
    engine::Button* button = pause.Get();
    if (!button) return false;
    button->Click();
    return true;
  });
  if (engine::TextLabel* title = levelTitle.Get()) {
    const OwnLevelPlay* own = SceneValues::PlayedOwnLevel();
    title->text = own ? own->name : LevelTitle(SceneValues::selectedLevelID.value_or(""));
  }
  if (engine::TextLabel* hearts = numerOfHearts.Get()) {
    hearts->text = HeartsText(SceneValues::hearts);
  }
  engine::Button* audio = audioBtn.Get();
  if (auto* setter = audio ? audio->gameObject().GetComponent<SpriteAtlasSetter>() : nullptr) {
    setter->spriteName = SceneValues::sfxVolume > 0 ? kVolumeSprite : kMuteSprite;
  }
}

void PlayRoomUI::OnFocusChanged(bool focused) {
  if (!focused) pauseForFocus_ = true;
}

void PlayRoomUI::OnUpdate() {
  if (pauseForFocus_) {
    pauseForFocus_ = false;
    // PauseGame is a toggle: without this check, losing focus while paused would resume play.
    if (!SceneValues::isGamePaused) PauseGame();
  }
  // P and M click the pause and sound buttons, as the pointer would.
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  auto click = [](const engine::Ref<engine::Button>& button) {
    if (engine::Button* target = button.Get()) target->Click();
  };
  if (GameKeys::PausePressed(*input)) click(pauseBtn);
  if (GameKeys::MutePressed(*input)) click(audioBtn);
}

void PlayRoomUI::PauseGame() {
  engine::GameObject* overlay = pauseOverlay.Get();
  if (SceneValues::isGamePaused) {
    if (overlay) overlay->SetActive(false);
    SetPauseImage(pauseImg);
    TimeHandler::UnPauseGame(engine());
    return;
  }
  // Tested after the un-pause branch, so an open popup blocks a new pause but not the end of one.
  if (scene().FindWithTag("Popup")) return;
  if (overlay) overlay->SetActive(true);
  SetPauseImage(unpauseImg);
  TimeHandler::PauseGame(engine());
}

void PlayRoomUI::EnableDisableAudio() {
  const bool wasOn = SceneValues::sfxVolume != 0;
  // Any nonzero volume becomes 0, and the next click gives 1, not the earlier value.
  SceneValues::sfxVolume = wasOn ? 0 : 1;
  SetAudioSprite(wasOn ? kMuteSprite : kVolumeSprite);

  // Loading first keeps the other saved fields as they were.
  GameData data = GameDataManager::LoadData(engine());
  data.sfxVolume = SceneValues::sfxVolume;
  GameDataManager::SaveData(engine(), data);

  for (engine::GameObject* source : scene().FindAllWithTag("SFX")) {
    if (auto* volume = source->GetComponent<AutosetVolume>()) {
      volume->SetVolume();
    } else {
      engine().log().Info("Could not apply volume to: " + source->name());
    }
  }
}

void PlayRoomUI::SetPauseImage(const engine::Sprite& sprite) {
  engine::Button* button = pauseBtn.Get();
  if (engine::Image* image = button ? button->targetGraphic() : nullptr) image->sprite = sprite;
}

void PlayRoomUI::SetAudioSprite(const std::string& name) {
  engine::Button* button = audioBtn.Get();
  if (auto* setter = button ? button->gameObject().GetComponent<SpriteAtlasSetter>() : nullptr) {
    setter->SetSprite(name);
  }
}

}  // namespace brickfall
