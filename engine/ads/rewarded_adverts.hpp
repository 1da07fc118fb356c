#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ads/advert_provider.hpp"
#include "engine/ads/advertising_sdk.hpp"

namespace engine {

/// The advertising SDK over one provider. It keeps every rewarded advert object with its state
/// (new, loading, loaded, failed, on screen, shown) and its notifications, asks the provider to
/// fetch and present, and posts each notification to the start of the next frame through the
/// engine's scheduler, so none ever runs inside the call that caused it. One advert is on
/// screen at a time.
class RewardedAdverts : public AdvertisingSdk {
 public:
  RewardedAdverts(Engine& engine, std::unique_ptr<AdvertProvider> provider);
  ~RewardedAdverts() override;

  void Initialize(std::function<void()> completion) override;
  RewardedAd CreateRewardedAd(const std::string& unitId) override;
  void Subscribe(RewardedAd ad, RewardedAdHandlers handlers) override;
  void Load(RewardedAd ad) override;
  bool IsLoaded(RewardedAd ad) const override;
  void Show(RewardedAd ad) override;
  void Destroy(RewardedAd ad) override;

  /// Gives the provider its turn.
  void BeginFrame(Engine& engine) override;

  AdvertProvider& provider() { return *provider_; }
  /// Advert objects not yet released; for tests and the state dump.
  std::size_t liveCount() const { return adverts_.size(); }
  /// Whether an advert is on screen now.
  bool showing() const { return showing_; }

 private:
  enum class State { kNew, kLoading, kLoaded, kFailed, kShowing, kShown };
  struct Advert {
    std::string unitId;
    State state = State::kNew;
    RewardedAdHandlers handlers;
    bool destroyed = false;
  };

  Advert* Find(RewardedAd ad);
  const Advert* Find(RewardedAd ad) const;
  /// Runs `action` at the start of the next frame, unless this SDK is gone by then.
  void Post(std::function<void()> action);
  void Loaded(std::uint64_t id, bool filled);
  void Closed(std::uint64_t id, bool earned);

  Engine& engine_;
  std::unique_ptr<AdvertProvider> provider_;
  std::map<std::uint64_t, Advert> adverts_;
  std::uint64_t nextId_ = 1;
  bool showing_ = false;
  /// Shared with posted work, which runs only while this is alive.
  std::shared_ptr<RewardedAdverts*> self_;
};

}  // namespace engine
