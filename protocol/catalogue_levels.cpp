#include "protocol/catalogue_levels.hpp"

#include <cstdio>

namespace brickfall::protocol {

std::string CatalogueLevelId(int index) {
  if (index < 0) return "";
  for (const CataloguePack& pack : kCataloguePacks) {
    if (index < pack.levels) {
      char id[16];  // room for any int, so that the compiler sees no truncation
      std::snprintf(id, sizeof id, "%c%03d", pack.letter, index + 1);
      return id;
    }
    index -= pack.levels;
  }
  return "";
}

}  // namespace brickfall::protocol
