/*
 * Runs the rewarded-advert cycle from request to payout. WatchRewardAd stores the reward code and
 * shows the advert. When the SDK reports the reward as earned, that code picks a routine, and
 * Settle delays the routine before the matching reward method runs. The reward methods change the
 * shared SceneValues and the saved GameData, then refresh whatever scene objects they find. An SDK
 * that is absent is tolerated throughout: requests do nothing and the player gets the not-loaded
 * message.
 */
#include "ads/ad_manager.hpp"

#include "common/buttons_clicks.hpp"
#include "common/hearts_text.hpp"
#include "common/time_handler.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/get_hearts_bar.hpp"
#include "playfield/ball_out_validation.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

#ifndef BRICKFALL_REWARDED_UNIT_ID
// A build that defines this name beforehand keeps its own value; this one is the fallback.
#define BRICKFALL_REWARDED_UNIT_ID "brickfall-rewarded"
#endif

namespace brickfall {

namespace {

/// The hearts count after a hearts reward: 0 gives 2, 1 and 2 give 3.
int HeartsAfterReward(int hearts) {
  return hearts == 2 ? 3 : hearts + 2;
}

}  // namespace

const char* AdManager::DefaultUnitId() {
  return BRICKFALL_REWARDED_UNIT_ID;
}

engine::AdvertisingSdk* AdManager::Sdk() const {
  return engine().GetSystem<engine::AdvertisingSdk>();
}

void AdManager::OnStart() {
  SceneValues::SceneAdManager = ref<AdManager>();
  // The initialisation callback is empty: the request below does not wait for it.
  if (engine::AdvertisingSdk* sdk = Sdk()) sdk->Initialize([] {});
  RequestRewarded();
  StartRoutine(CheckForAdsNotLoaded());
}

void AdManager::OnDestroyed() {
  engine::AdvertisingSdk* sdk = Sdk();
  if (sdk && rewardedAd) sdk->Destroy(rewardedAd);
  rewardedAd = {};
}

void AdManager::RequestRewarded() {
  engine::AdvertisingSdk* sdk = Sdk();
  if (!sdk) return;
  // The old advert is released before its handle is overwritten, since this member is the only
  // handle the class keeps to it.
  if (rewardedAd) sdk->Destroy(rewardedAd);
  rewardedAd = sdk->CreateRewardedAd(rewardedAppID);
  // The notifications may outlive this object by a frame; they reach it only while it lives.
  engine::Ref<AdManager> self = ref<AdManager>();
  // Wraps a member function in a callback that looks the manager up again when it fires, so a late
  // notification finds null and does nothing.
  auto reach = [self](void (AdManager::*handler)()) {
    return [self, handler] {
      if (AdManager* manager = self.Get()) (manager->*handler)();
    };
  };
  // The four callbacks go by position: loaded, failed, earned, closed early. Subscribing comes
  // before Load so that no load result can arrive unheard.
  sdk->Subscribe(
      rewardedAd,
      {reach(&AdManager::HandleRewardedAdLoaded), reach(&AdManager::HandleRewardedAdFailedToLoad),
       reach(&AdManager::HandleUserEarnedReward), reach(&AdManager::HandleRewardedAdClosedEarly)});
  sdk->Load(rewardedAd);
}

engine::RoutineStep AdManager::CheckForAdsNotLoaded() {
  // The flag lives in the lambda and survives between steps. The first step only waits, because
  // OnStart has just made a request; the first look therefore comes about 2 s later.
  return [this, first = true]() mutable {
    if (!first) {
      engine::AdvertisingSdk* sdk = Sdk();
      if (!sdk || !sdk->IsLoaded(rewardedAd)) RequestRewarded();
    }
    first = false;
    return engine::Wait::RealSeconds(kCheckSeconds);
  };
}

void AdManager::WatchRewardAd(int reward) {
  engine::AdvertisingSdk* sdk = Sdk();
  if (!sdk || !sdk->IsLoaded(rewardedAd)) {
    Utilities::CreateMessageTop(engine(), Tr(kNotLoadedMessage), Utilities::MessageTopTypes::Error);
    return;
  }
  // The earned notification carries no reward code, so the choice must be stored before the advert
  // is shown; HandleUserEarnedReward reads it back.
  rewardChosen = reward;
  sdk->Show(rewardedAd);
}

void AdManager::HandleRewardedAdLoaded() {
  engine().log().Info(kLoadedLog);
}

void AdManager::HandleRewardedAdFailedToLoad() {
  engine().log().Info(kFailedLog);
}

void AdManager::HandleUserEarnedReward() {
  engine().log().Info(kEarnedLog);
  switch (rewardChosen) {
    case kHearts:
      StartRoutine(CallGetHearts());
      break;
    case kContinue:
      StartRoutine(CallContinueGame());
      break;
    case kUnlockLevel:
      StartRoutine(CallUnlockLevel());
      break;
    default:
      break;
  }
}

void AdManager::HandleRewardedAdClosedEarly() {
  Utilities::CreateMessageTop(engine(), Tr(kClosedEarlyMessage), Utilities::MessageTopTypes::Error);
}

engine::RoutineStep AdManager::Settle(void (AdManager::*reward)()) {
  // Each call of the lambda is one step, and the counter is raised after it is read: call 0 waits
  // for the end of the frame, call 1 waits 0.3 s, call 2 pays out and finishes. The wait is in
  // real time, so it does not depend on the game's time scale.
  return [this, reward, step = 0]() mutable {
    switch (step++) {
      case 0:
        return engine::Wait::EndOfFrame();
      case 1:
        return engine::Wait::RealSeconds(kSettleSeconds);
      default:
        (this->*reward)();
        return engine::Wait::Done();
    }
  };
}

void AdManager::SaveReward(const GameData& data) {
  // A save that fails is kept in memory, written at the next save, and told to the player by
  // the save layer's notice.
  GameDataManager::SaveData(engine(), data);
}

void AdManager::GetHearts() {
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->CloseHeartsDialog();
  // The running count in SceneValues is the source here; the count in the loaded save is
  // overwritten, not added to.
  SceneValues::hearts = HeartsAfterReward(SceneValues::hearts);
  // The whole record is loaded and one field changed, so the rest of the player's progress is
  // written back as it was.
  GameData data = GameDataManager::LoadData(engine());
  data.hearts = SceneValues::hearts;
  engine().log().Info(std::to_string(SceneValues::hearts));
  SaveReward(data);

  if (engine::GameObject* icon = scene().FindWithTag("BarHeartIcon")) {
    if (auto* bar = icon->GetComponent<GetHeartsBar>()) {
      // The bar's refresh runs on this object; it stops short if the bar goes first.
      engine::Ref<GetHeartsBar> alive = bar->ref<GetHeartsBar>();
      StartRoutine([alive, refresh = bar->UpdateHeartsBarNumber()]() mutable {
        return alive ? refresh() : engine::Wait::Done();
      });
    }
  }
  // The plain number label is looked up by name in this scene alone; a missing label or component
  // is skipped, as the reward is already saved.
  if (engine().activeSceneName() == "LevelRoom") {
    engine::GameObject* label = scene().Find("ui-number-of-hearts");
    if (auto* text = label ? label->GetComponent<engine::TextLabel>() : nullptr) {
      text->text = HeartsText(SceneValues::hearts);
    }
  }
}

void AdManager::ContinueGame() {
  if (engine::GameObject* window = scene().FindWithTag("Popup")) scene().Destroy(*window);
  engine::GameObject* handler = scene().Find("ball-out-validation");
  if (auto* validation = handler ? handler->GetComponent<BallOutValidation>() : nullptr) {
    validation->SpawnBall();
  }
  // Time is restored even when no ball could be spawned, so the game does not stay slowed or
  // paused once the popup is gone.
  TimeHandler::QuitSlowMotion(engine());
  TimeHandler::UnPauseGame(engine());
}

void AdManager::UnlockLevel() {
  ButtonsClicks::ClickButtonNamed(engine(), LevelToUnlock::kCloseButton);
  LevelToUnlock* item = SceneValues::selectedLevelToUnlock.Get();
  // Without a selected item there is no level id to look for, so nothing is changed or saved.
  if (!item) return;
  GameData data = GameDataManager::LoadData(engine());
  for (LevelData& level : data.levels) {
    // The first record with the item's id is unlocked and the search ends. If none matches, the
    // list is stored unchanged.
    if (level.id == item->LevelIdToUnlock()) {
      level.unlocked = true;
      break;
    }
  }
  // The shared list and the save are both updated before the item checks its state again.
  SceneValues::levels = data.levels;
  SaveReward(data);
  item->ValidateState();
}

}  // namespace brickfall
