#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

/// Where the adverts of the rewarded-advert SDK (RewardedAdverts) come from and how they are put
/// on screen: the house adverts, the browser page's ad network, or a script. A provider may
/// answer at once or frames later; the SDK turns every answer into a notification of the next
/// frame.
class AdvertProvider {
 public:
  virtual ~AdvertProvider() = default;

  /// Fetches one advert for the ad unit `unitId`. Calls `done(true)` once it is ready to show,
  /// `done(false)` when none could be had; at most once, and possibly never.
  virtual void Fetch(Engine& engine, const std::string& unitId,
                     std::function<void(bool filled)> done) = 0;
  /// Puts the advert fetched last on screen. Calls `closed(earned)` once when the viewer leaves
  /// it: `earned` is true only when it was watched to the end.
  virtual void Present(Engine& engine, const std::string& unitId,
                       std::function<void(bool earned)> closed) = 0;
  /// Runs at the start of every frame (timers of its own).
  virtual void Update(Engine& engine) { (void)engine; }
};

}  // namespace engine
