#include "state/level_packs.hpp"

#include "state/tr.hpp"

namespace brickfall {

const std::array<LevelPack, 10>& LevelPacks() {
  // TRANSLATORS: the packs' titles, on their buttons, over their levels and in the adverts.
  static const std::array<LevelPack, 10> kPacks = {{
      {'a', "main", "Main", N_("Main pack")},
      {'b', "emojis", "Emojis", N_("Emojis pack")},
      {'c', "videogames", "Video games", N_("Video games pack")},
      {'d', "food", "Food", N_("Food pack")},
      {'e', "halloween", "Halloween", N_("Halloween pack")},
      {'f', "christmas", "Christmas", N_("Christmas pack")},
      {'g', "technology", "Technology", N_("Technology pack")},
      {'h', "animals", "Animals", N_("Animals pack")},
      {'i', "logos", "Logos", N_("Logos pack")},
      {'j', "flags", "Flags", N_("Flags pack")},
  }};
  return kPacks;
}

}  // namespace brickfall
