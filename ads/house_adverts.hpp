#pragma once

#include <functional>
#include <vector>

#include "engine/ads/advert_provider.hpp"

namespace brickfall {

/// The house adverts, the adverts of a desktop window: the game advertises its own packs with a
/// full-screen HouseAdvert and needs no network. A fetch takes a short, slightly random moment.
/// While an advert is up, the game's sound is paused and its keys are held back; the advert's
/// opaque backdrop takes the pointer.
class HouseAdverts : public engine::AdvertProvider {
 public:
  /// Real time a fetch takes, seconds: somewhere between these two.
  static constexpr double kShortestFetch = 0.4;
  static constexpr double kLongestFetch = 1.3;

  void Fetch(engine::Engine& engine, const std::string& unitId,
             std::function<void(bool filled)> done) override;
  void Present(engine::Engine& engine, const std::string& unitId,
               std::function<void(bool earned)> closed) override;
  /// Ends the fetches whose moment has come.
  void Update(engine::Engine& engine) override;

 private:
  struct Fetching {
    double readyAt;  // engine real time, seconds
    std::function<void(bool)> done;
  };
  std::vector<Fetching> fetching_;
};

}  // namespace brickfall
