#pragma once

#include <array>

namespace brickfall {

/// One of the ten level packs: the letter its level ids start with, the key the menu names it by
/// ("videogames") and the name a player reads ("Video games").
struct LevelPack {
  char letter;
  const char* key;
  const char* name;
  /// The pack's title in English ("Video games pack"); Tr(title) in the player's language.
  const char* title;
};

/// The ten packs, in catalogue order.
const std::array<LevelPack, 10>& LevelPacks();

}  // namespace brickfall
