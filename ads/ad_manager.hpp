#pragma once

#include <string>

#include "engine/ads/advertising_sdk.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scheduler.hpp"
#include "state/game_data.hpp"
#include "state/rewarded_ad_service.hpp"
#include "state/tr.hpp"

namespace brickfall {

/// The scene's rewarded-ad service, the one behaviour that talks to the advertising SDK. Each
/// scene has one. When it starts it registers itself in `SceneValues::SceneAdManager`, keeps one
/// rewarded advert loaded, shows it on request and, when the SDK reports that the viewer earned
/// the reward, grants the reward that was asked for: hearts (1), a continue after a game over
/// (2) or the unlock of a locked level (3).
class AdManager : public engine::Component, public RewardedAdService {
 public:
  /// Real time between two looks for an advert that is not loaded, seconds.
  static constexpr double kCheckSeconds = 2;
  /// Real time from the end of the frame of the reward to the reward itself, seconds.
  static constexpr double kSettleSeconds = 0.3;

  static constexpr const char* kNotLoadedMessage =
      N_("Could not load ad. Check your connection and try again.");
  /// Told when an advert is closed before its end.
  static constexpr const char* kClosedEarlyMessage =
      N_("The reward comes only when the ad is watched to the end.");
  static constexpr const char* kLoadedLog = "Rewarded succesfully loaded";
  static constexpr const char* kFailedLog = "Rewarded failed to load";
  static constexpr const char* kEarnedLog = "USER EARNED REWARD CALLED";

  /// The game's rewarded ad unit, a setting of the build.
  static const char* DefaultUnitId();

  /// The current advert; none before the first request.
  engine::RewardedAd rewardedAd;
  /// The ad unit every request uses.
  std::string rewardedAppID = DefaultUnitId();
  /// The reward code of the advert shown last.
  int rewardChosen = 0;

  /// Start-up: registers, initialises the SDK, requests an advert and starts the reload check.
  void OnStart() override;
  /// Releases the current advert with the scene.
  void OnDestroyed() override;

  /// Shows the loaded advert for `reward`, or the top message when none is loaded.
  void WatchRewardAd(int reward) override;

  // The SDK's notifications for the current advert.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad();
  /// Starts the routine of `rewardChosen`: 1 CallGetHearts, 2 CallContinueGame,
  /// 3 CallUnlockLevel; other codes start nothing.
  void HandleUserEarnedReward();
  /// An advert closed before its end grants nothing; the player is told why.
  void HandleRewardedAdClosedEarly();

 private:
  engine::AdvertisingSdk* Sdk() const;
  /// Replaces the current advert by a new one and starts loading it.
  void RequestRewarded();
  /// For the life of the object: every 2 s of real time, requests an advert again unless the
  /// current one is loaded (one still loading counts as not loaded).
  engine::RoutineStep CheckForAdsNotLoaded();
  /// Waits to the end of the frame and 0.3 s of real time, then runs `reward`.
  engine::RoutineStep Settle(void (AdManager::*reward)());
  engine::RoutineStep CallGetHearts() { return Settle(&AdManager::GetHearts); }
  engine::RoutineStep CallContinueGame() { return Settle(&AdManager::ContinueGame); }
  engine::RoutineStep CallUnlockLevel() { return Settle(&AdManager::UnlockLevel); }
  /// Saves `data`, telling the player when the save file could not be written.
  void SaveReward(const GameData& data);
  void GetHearts();
  void ContinueGame();
  void UnlockLevel();
};

}  // namespace brickfall
