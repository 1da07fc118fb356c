#pragma once

namespace brickfall {

/// The scene's rewarded-ad service as the buttons of either scene reach it: the AdManager of
/// the scene, which sits on a floor above them, registers itself in
/// `SceneValues::SceneAdManager` under this face.
class RewardedAdService {
 public:
  /// Reward codes.
  static constexpr int kHearts = 1;
  static constexpr int kContinue = 2;
  static constexpr int kUnlockLevel = 3;

  virtual ~RewardedAdService() = default;
  /// Shows a rewarded advert for `reward` (1 hearts, 2 continue, 3 unlock level), or tells the
  /// player that none is loaded.
  virtual void WatchRewardAd(int reward) = 0;
};

}  // namespace brickfall
