#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brickfall {

/// A level the player made (or fetched from the cloud), chosen for play. It plays under `key`
/// as its level id, built from its own level file, with the colours, light and corner bricks of
/// the catalogue level `look`. Playing it spends no heart and records nothing in the progress.
struct OwnLevelPlay {
  /// The id it plays under: never a catalogue id ("my:castle", "shared:ABC123").
  std::string key;
  std::string name;
  std::vector<std::uint8_t> levelFile;
  /// A catalogue level id.
  std::string look;
  /// The scene the play goes back to when it is left: the maker or the menu.
  std::string returnScene = "MainMenu";
};

}  // namespace brickfall
