/*
 * Hands out one static table by reference, so pointers into it stay valid between calls.
 */
#include "state/level_packs.hpp"

namespace brickfall {

const std::array<LevelPack, 10>& LevelPacks() {
  // The letters cover the range "a" to "j" that IsValidLevelId accepts.
  static const std::array<LevelPack, 10> kPacks = {{
      {'a', "main", "Main"},
      {'b', "emojis", "Emojis"},
      {'c', "videogames", "Video games"},
      {'d', "food", "Food"},
      {'e', "halloween", "Halloween"},
      {'f', "christmas", "Christmas"},
      {'g', "technology", "Technology"},
      {'h', "animals", "Animals"},
      {'i', "logos", "Logos"},
      {'j', "flags", "Flags"},
  }};
  return kPacks;
}

}  // namespace brickfall
