#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/file_exchange.hpp"

namespace engine::web {

/// The page's file picker and downloads (brickfall_web.js): a picked file is read by the page
/// up to its limit and handed over at the start of the next frame. Browser build only.
class BrowserFileExchange : public EngineSystem, public FileExchange {
 public:
  BrowserFileExchange() = default;
  BrowserFileExchange(const BrowserFileExchange&) = delete;
  BrowserFileExchange& operator=(const BrowserFileExchange&) = delete;

  void PickText(std::size_t maxBytes,
                std::function<void(std::optional<std::string>)> picked) override;
  void OfferText(const std::string& fileName, const std::string& text) override;
  /// Hands picked files over.
  void BeginFrame(Engine& engine) override;

 private:
  static void Picked(void* exchange, const char* bytes, int length, int ok);

  std::function<void(std::optional<std::string>)> waiting_;
  std::vector<std::optional<std::string>> arrived_;
};

}  // namespace engine::web
