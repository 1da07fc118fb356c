#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Files the player hands to the game or takes from it where the platform has no paths to type:
/// a browser picks a file with its file picker and saves one as a download. Platforms with
/// paths (the desktop) have none; the game asks for a path there.
class FileExchange {
 public:
  virtual ~FileExchange() = default;
  /// Opens the file picker for a text file. `picked` runs once, on the main thread at the start
  /// of a later frame, with the file's bytes (at most `maxBytes`), or none when the file was
  /// larger or could not be read; never when the player closes the picker without a file.
  virtual void PickText(std::size_t maxBytes,
                        std::function<void(std::optional<std::string>)> picked) = 0;
  /// Offers `text` to the player as a file named `fileName` (a download).
  virtual void OfferText(const std::string& fileName, const std::string& text) = 0;
};

}  // namespace engine
