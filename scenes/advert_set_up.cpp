/*
 * Chooses where rewarded adverts come from and plugs that provider into the engine, while each
 * scene gets its own AdManager object through a separate call.
 */
#include "scenes/advert_set_up.hpp"

#include <memory>

#include "ads/ad_manager.hpp"
#include "ads/house_adverts.hpp"
#include "engine/ads/browser_adverts.hpp"
#include "engine/ads/rewarded_adverts.hpp"
#include "engine/ads/scripted_adverts.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

namespace {

std::unique_ptr<engine::AdvertProvider> Provider(AdvertSource source) {
  using Scripted = engine::ScriptedAdverts;
  switch (source) {
    case AdvertSource::kHouse:
      // Leaves the switch for the build-dependent choice below.
      break;
    case AdvertSource::kFill:
      return std::make_unique<Scripted>(Scripted::LoadOutcome::kFill);
    case AdvertSource::kFail:
      return std::make_unique<Scripted>(Scripted::LoadOutcome::kFail);
    case AdvertSource::kNever:
      return std::make_unique<Scripted>(Scripted::LoadOutcome::kNever);
    case AdvertSource::kCancel:
      // The load has to succeed here, or there would be no advert to close early.
      return std::make_unique<Scripted>(Scripted::LoadOutcome::kFill,
                                        Scripted::ShowOutcome::kCloseEarly);
  }
#ifdef __EMSCRIPTEN__
  // In the browser build the house adverts are handed to BrowserAdverts instead of serving the
  // engine directly.
  return std::make_unique<engine::BrowserAdverts>(std::make_unique<HouseAdverts>());
#else
  return std::make_unique<HouseAdverts>();
#endif
}

}  // namespace

void AddAdverts(engine::Engine& engine, AdvertSource source) {
  engine.AddSystem(std::make_unique<engine::RewardedAdverts>(engine, Provider(source)));
}

void AddAdManager(engine::Scene& scene) {
  scene.CreateObject("ad-manager").AddComponent<AdManager>();
}

}  // namespace brickfall
