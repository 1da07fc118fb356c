/*
 * Passes text files between the engine and the page. PickText stores the callback and opens the
 * picker, Picked only queues the result, and BeginFrame delivers it, so the callback runs at a
 * fixed point of the frame.
 */
#include "engine/web/browser_file_exchange.hpp"

#include <utility>

#include "engine/web/browser_externs.hpp"

namespace engine::web {

void BrowserFileExchange::PickText(std::size_t maxBytes,
                                   std::function<void(std::optional<std::string>)> picked) {
  // One picker at a time: a new one takes the place of one the player left open.
  waiting_ = std::move(picked);
  // The page holds a bare pointer to this object, which must therefore outlive an open picker.
  brickfall_web_pick_file(int(maxBytes), &BrowserFileExchange::Picked, this);
}

void BrowserFileExchange::OfferText(const std::string& fileName, const std::string& text) {
  brickfall_web_offer_file(fileName.c_str(), text.data(), int(text.size()));
}

void BrowserFileExchange::Picked(void* exchange, const char* bytes, int length, int ok) {
  auto* self = static_cast<BrowserFileExchange*>(exchange);
  if (ok && bytes && length >= 0) {
    self->arrived_.emplace_back(std::string(bytes, std::size_t(length)));
  } else {
    self->arrived_.emplace_back(std::nullopt);
  }
}

void BrowserFileExchange::BeginFrame(Engine& engine) {
  (void)engine;
  std::vector<std::optional<std::string>> arrived;
  // Results that arrive while callbacks run go into the emptied queue and wait for the next frame.
  arrived.swap(arrived_);
  for (auto& file : arrived) {
    if (!waiting_) break;
    auto picked = std::move(waiting_);
    // Cleared before the call, because the callback may call PickText and store a new one.
    waiting_ = nullptr;
    picked(std::move(file));
  }
}

}  // namespace engine::web
