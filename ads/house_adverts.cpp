/*
 * Supplies adverts made by the game itself. Fetch queues a callback with a due time, Update
 * answers those that are due, and Present puts a HouseAdvert in the scene and passes on how it was
 * closed. The unit id plays no part.
 */
#include "ads/house_adverts.hpp"

#include "ads/house_advert.hpp"
#include "engine/ads/advert_cover.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

namespace {

/// The packs an advert may promote: every pack but the first, which every player has open.
constexpr const char* kPromoted[] = {"b", "c", "d", "e", "f", "g", "h", "i", "j"};

}  // namespace

void HouseAdverts::Fetch(engine::Engine& engine, const std::string& unitId,
                         std::function<void(bool filled)> done) {
  (void)unitId;
  // A fetch made at real time 10 falls due between 10.4 and 11.3.
  double wait = engine.random().Float(float(kShortestFetch), float(kLongestFetch));
  fetching_.push_back({engine.time().realtime + wait, std::move(done)});
}

void HouseAdverts::Update(engine::Engine& engine) {
  // Due fetches are moved out of the queue before they are answered, because a callback may call
  // Fetch again, and adding to the list while it is being filtered would break the pass.
  std::vector<Fetching> ready;
  std::erase_if(fetching_, [&](Fetching& fetch) {
    if (engine.time().realtime < fetch.readyAt) return false;
    ready.push_back(std::move(fetch));
    return true;
  });
  for (Fetching& fetch : ready) fetch.done(true);
}

void HouseAdverts::Present(engine::Engine& engine, const std::string& unitId,
                           std::function<void(bool earned)> closed) {
  (void)unitId;
  engine::ObjectTemplate advertTemplate = engine.resources().Template(HouseAdvert::kTemplate);
  // Checked before the game is covered, so a missing template is reported as not earned and leaves
  // the game uncovered.
  if (!advertTemplate) {
    closed(false);
    return;
  }
  const char* pack = kPromoted[engine.random().Int(0, int(std::size(kPromoted)))];
  engine::Engine* owner = &engine;
  engine::CoverGame(engine, true);
  engine.scene().Instantiate(engine.resources().Template(HouseAdvert::kTemplate), nullptr,
                             [pack, owner, closed](engine::GameObject& object) {
                               auto* advert = object.GetComponent<HouseAdvert>();
                               if (!advert) return;
                               advert->packLetter = pack;
                               // HouseAdvert also reports when it is destroyed without a close, so
                               // the cover is lifted on that path too. It is lifted before the
                               // result is passed on, and the engine must outlive the advert.
                               advert->onClosed = [owner, closed](bool earned) {
                                 engine::CoverGame(*owner, false);
                                 closed(earned);
                               };
                             });
}

}  // namespace brickfall
