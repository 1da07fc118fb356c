#pragma once

#include <array>
#include <string>
#include <string_view>

namespace brickfall::protocol {

/// One pack of the built-in catalogue as level ids see it: the letter its ids start with and its
/// number of levels, numbered from 1 ("a001" to "a030").
struct CataloguePack {
  char letter;
  int levels;
};

/// The ten packs in catalogue order. The game's catalogue holds exactly these ids, in this order
/// (its table is checked against this one when it is compiled), and the server takes no other
/// level ids into a slot.
inline constexpr std::array<CataloguePack, 10> kCataloguePacks{{
    {'a', 30},
    {'b', 30},
    {'c', 30},
    {'d', 30},
    {'e', 20},
    {'f', 20},
    {'g', 20},
    {'h', 30},
    {'i', 30},
    {'j', 34},
}};

/// Levels of the whole catalogue.
inline constexpr int CatalogueSize() {
  int total = 0;
  for (const CataloguePack& pack : kCataloguePacks) total += pack.levels;
  return total;
}

/// The id of the catalogue's level at `index` (0-based, catalogue order), such as "a001"; ""
/// past the end.
std::string CatalogueLevelId(int index);

/// Whether `id` names a level of the catalogue: a pack's letter and three digits from 001 to the
/// pack's size.
constexpr bool IsCatalogueLevelId(std::string_view id) {
  if (id.size() != 4) return false;
  int number = 0;
  for (char digit : id.substr(1)) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  for (const CataloguePack& pack : kCataloguePacks) {
    if (pack.letter == id[0]) return number >= 1 && number <= pack.levels;
  }
  return false;
}

}  // namespace brickfall::protocol
