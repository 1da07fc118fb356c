#ifdef __EMSCRIPTEN__

#include "engine/ads/browser_adverts.hpp"

#include <emscripten/emscripten.h>

#include "engine/ads/advert_cover.hpp"

// The JS glue. Each call hands a token to the page's promise; its outcome comes back through
// brickfall_ads_answer with the same token. The bodies are JavaScript, kept from clang-format
// (which would split "===" as C++); they compare with "==", which the preprocessor keeps whole.
// clang-format off

EM_JS(int, brickfall_ads_available, (), {
  var ads = typeof window == 'undefined' ? undefined : window.brickfallAds;
  return ads && typeof ads.load == 'function' && typeof ads.show == 'function' ? 1 : 0;
});

EM_JS(void, brickfall_ads_load, (int token, const char* unitId), {
  var id = UTF8ToString(unitId);
  Promise.resolve()
      .then(function() { return window.brickfallAds.load(id); })
      .then(
          function() { _brickfall_ads_answer(token, 1); },
          function() { _brickfall_ads_answer(token, 0); });
});

EM_JS(void, brickfall_ads_show, (int token), {
  Promise.resolve()
      .then(function() { return window.brickfallAds.show(); })
      .then(
          function(earned) { _brickfall_ads_answer(token, earned ? 1 : 0); },
          function() { _brickfall_ads_answer(token, 0); });
});

// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void brickfall_ads_answer(int token, int result) {
  engine::BrowserAdverts::Answer(token, result);
}

namespace engine {

namespace {
// The page answers through a plain C function, so the one bridge is reachable from there.
BrowserAdverts* bridge = nullptr;
}  // namespace

BrowserAdverts::BrowserAdverts(std::unique_ptr<AdvertProvider> fallback)
    : fallback_(std::move(fallback)) {
  bridge = this;
}

BrowserAdverts::~BrowserAdverts() {
  if (bridge == this) bridge = nullptr;
}

void BrowserAdverts::Answer(int token, int result) {
  if (!bridge) return;
  auto it = bridge->waiting_.find(token);
  if (it == bridge->waiting_.end()) return;
  auto answer = std::move(it->second);
  bridge->waiting_.erase(it);
  answer(result != 0);
}

void BrowserAdverts::Fetch(Engine& engine, const std::string& unitId,
                           std::function<void(bool filled)> done) {
  fromPage_ = brickfall_ads_available() != 0;
  if (!fromPage_) {
    if (fallback_) fallback_->Fetch(engine, unitId, std::move(done));
    return;
  }
  int token = nextToken_++;
  waiting_[token] = std::move(done);
  brickfall_ads_load(token, unitId.c_str());
}

void BrowserAdverts::Present(Engine& engine, const std::string& unitId,
                             std::function<void(bool earned)> closed) {
  if (!fromPage_) {
    if (fallback_) fallback_->Present(engine, unitId, std::move(closed));
    return;
  }
  int token = nextToken_++;
  CoverGame(engine, true);
  Engine* owner = &engine;
  waiting_[token] = [owner, closed = std::move(closed)](bool earned) {
    CoverGame(*owner, false);
    closed(earned);
  };
  brickfall_ads_show(token);
}

void BrowserAdverts::Update(Engine& engine) {
  if (fallback_) fallback_->Update(engine);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
