/*
 * Runs each rewarded advert through its states, from new through loading and loaded to showing and
 * shown, with failed as a side branch. Load and Show hand the work to the provider, whose answers
 * are posted to the scheduler and arrive in Loaded and Closed. Adverts are kept in a map by id,
 * and one shared flag lets a single advert be on screen at a time.
 */
#include "engine/ads/rewarded_adverts.hpp"

#include "engine/core/engine.hpp"

namespace engine {

RewardedAdverts::RewardedAdverts(Engine& engine, std::unique_ptr<AdvertProvider> provider)
    : engine_(engine),
      provider_(std::move(provider)),
      self_(std::make_shared<RewardedAdverts*>(this)) {}

// Posted actions that still hold the shared pointer see null and do nothing.
RewardedAdverts::~RewardedAdverts() {
  *self_ = nullptr;
}

void RewardedAdverts::Post(std::function<void()> action) {
  std::weak_ptr<RewardedAdverts*> alive = self_;
  // Holds only a weak pointer, so an action that outlives this object is dropped instead of run.
  engine_.scheduler().Post([alive, action = std::move(action)] {
    auto self = alive.lock();
    if (self && *self) action();
  });
}

void RewardedAdverts::Initialize(std::function<void()> completion) {
  if (completion) Post(std::move(completion));
}

RewardedAd RewardedAdverts::CreateRewardedAd(const std::string& unitId) {
  RewardedAd ad{nextId_++};
  adverts_[ad.id].unitId = unitId;
  return ad;
}

RewardedAdverts::Advert* RewardedAdverts::Find(RewardedAd ad) {
  auto it = adverts_.find(ad.id);
  // A released advert still on screen counts as absent, so callers can no longer reach it.
  return it == adverts_.end() || it->second.destroyed ? nullptr : &it->second;
}

const RewardedAdverts::Advert* RewardedAdverts::Find(RewardedAd ad) const {
  auto it = adverts_.find(ad.id);
  return it == adverts_.end() || it->second.destroyed ? nullptr : &it->second;
}

void RewardedAdverts::Subscribe(RewardedAd ad, RewardedAdHandlers handlers) {
  if (Advert* advert = Find(ad)) advert->handlers = std::move(handlers);
}

void RewardedAdverts::Load(RewardedAd ad) {
  Advert* advert = Find(ad);
  // A failed advert may be loaded again; one that was shown may not, and needs a new object.
  if (!advert || (advert->state != State::kNew && advert->state != State::kFailed)) return;
  advert->state = State::kLoading;
  // The answer carries the id, not the pointer, because the advert may be erased before it comes.
  std::uint64_t id = ad.id;
  std::weak_ptr<RewardedAdverts*> alive = self_;
  provider_->Fetch(engine_, advert->unitId, [this, alive, id](bool filled) {
    if (alive.lock()) Post([this, id, filled] { Loaded(id, filled); });
  });
}

void RewardedAdverts::Loaded(std::uint64_t id, bool filled) {
  Advert* advert = Find({id});
  if (!advert || advert->state != State::kLoading) return;
  advert->state = filled ? State::kLoaded : State::kFailed;
  const std::function<void()>& notify =
      filled ? advert->handlers.loaded : advert->handlers.failedToLoad;
  if (notify) {
    auto copy = notify;  // the handler may destroy the advert
    copy();
  }
}

bool RewardedAdverts::IsLoaded(RewardedAd ad) const {
  const Advert* advert = Find(ad);
  return advert && advert->state == State::kLoaded;
}

void RewardedAdverts::Show(RewardedAd ad) {
  Advert* advert = Find(ad);
  // While another advert is up the call is ignored and this one stays loaded.
  if (!advert || advert->state != State::kLoaded || showing_) return;
  advert->state = State::kShowing;
  showing_ = true;
  std::uint64_t id = ad.id;
  std::weak_ptr<RewardedAdverts*> alive = self_;
  provider_->Present(engine_, advert->unitId, [this, alive, id](bool earned) {
    if (alive.lock()) Post([this, id, earned] { Closed(id, earned); });
  });
}

void RewardedAdverts::Closed(std::uint64_t id, bool earned) {
  showing_ = false;
  // Searches the map directly, since Find would hide an advert released while showing.
  auto it = adverts_.find(id);
  if (it == adverts_.end()) return;
  it->second.state = State::kShown;
  // Copied because the entry may be erased next, or by the handler itself.
  RewardedAdHandlers handlers = it->second.handlers;
  // A released advert stayed only to finish on screen.
  if (it->second.destroyed) adverts_.erase(it);
  if (earned && handlers.userEarnedReward) handlers.userEarnedReward();
  if (!earned && handlers.closedEarly) handlers.closedEarly();
}

void RewardedAdverts::Destroy(RewardedAd ad) {
  auto it = adverts_.find(ad.id);
  if (it == adverts_.end()) return;
  if (it->second.state == State::kShowing) {
    it->second.destroyed = true;
    // Only the load notifications are dropped; Closed still needs the others and erases the entry.
    it->second.handlers.loaded = nullptr;
    it->second.handlers.failedToLoad = nullptr;
    return;
  }
  adverts_.erase(it);
}

void RewardedAdverts::BeginFrame(Engine& engine) {
  provider_->Update(engine);
}

}  // namespace engine
