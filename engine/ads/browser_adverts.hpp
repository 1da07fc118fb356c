#pragma once

#ifdef __EMSCRIPTEN__

#include <map>
#include <memory>

#include "engine/ads/advert_provider.hpp"

namespace engine {

/// The browser build's adverts: the page's own ad network, reached through a bridge object the
/// page may define before the game starts,
///
///     window.brickfallAds = {
///       load(unitId) { ... return a promise that resolves once an advert is ready, or rejects },
///       show()       { ... return a promise that resolves to true when the viewer earned the
///                      reward, false (or rejects) when the advert was closed early },
///     };
///
/// Each fetch looks for the bridge anew; without it the fallback provider (the house adverts)
/// serves. Answers come from the browser's event loop, on the main thread, between frames.
/// While the page's advert is up the game's sound and keys are paused.
class BrowserAdverts : public AdvertProvider {
 public:
  explicit BrowserAdverts(std::unique_ptr<AdvertProvider> fallback);
  ~BrowserAdverts() override;

  void Fetch(Engine& engine, const std::string& unitId,
             std::function<void(bool filled)> done) override;
  void Present(Engine& engine, const std::string& unitId,
               std::function<void(bool earned)> closed) override;
  void Update(Engine& engine) override;

  /// An answer of the page: `result` 1 filled or earned, 0 not. Called by the JS glue.
  static void Answer(int token, int result);

 private:
  std::unique_ptr<AdvertProvider> fallback_;
  /// Whether the advert fetched last came from the page.
  bool fromPage_ = false;
  std::map<int, std::function<void(bool)>> waiting_;
  int nextToken_ = 1;
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
