#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/engine_system.hpp"

namespace engine {

/// One rewarded advert object of the advertising SDK. The default value names none.
struct RewardedAd {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RewardedAd, RewardedAd) = default;
};

/// The notifications of one rewarded advert. Each runs on the main thread, at the start of a
/// frame after the call that caused it, never inside that call.
struct RewardedAdHandlers {
  /// The advert has loaded and can be shown.
  std::function<void()> loaded;
  /// The advert could not be loaded.
  std::function<void()> failedToLoad;
  /// The viewer watched the advert to the end; not sent for an advert closed early.
  std::function<void()> userEarnedReward;
  /// The viewer closed the advert before its end: no reward.
  std::function<void()> closedEarly;
};

/// The advertising SDK as the game sees it: rewarded video adverts and nothing else. How an
/// advert is fetched and put on screen is the business of the SDK's provider (house adverts,
/// the browser's ad network, a script). It takes a turn in every frame as an engine system.
class AdvertisingSdk : public EngineSystem {
 public:
  /// Starts the SDK; `completion` runs once it is ready (in a later frame).
  virtual void Initialize(std::function<void()> completion) = 0;
  /// A new, unloaded rewarded advert for the ad unit `unitId`.
  virtual RewardedAd CreateRewardedAd(const std::string& unitId) = 0;
  /// Sets the notifications of `ad`, replacing any set before.
  virtual void Subscribe(RewardedAd ad, RewardedAdHandlers handlers) = 0;
  /// Loads `ad` with an empty request (no targeting, no extras); ends in one of the two load
  /// notifications, or in none while the provider never answers.
  virtual void Load(RewardedAd ad) = 0;
  /// True only while `ad` is loaded and can be shown; false again once it has been shown.
  virtual bool IsLoaded(RewardedAd ad) const = 0;
  /// Plays `ad` full-screen. The earned-reward notification comes when the viewer has earned
  /// the reward, and not otherwise. Does nothing unless `ad` is loaded.
  virtual void Show(RewardedAd ad) = 0;
  /// Releases `ad`: it sends nothing more, except that an advert on screen plays on and still
  /// sends its earned-reward notification, so a viewer who watched it keeps the reward.
  virtual void Destroy(RewardedAd ad) = 0;
};

}  // namespace engine
