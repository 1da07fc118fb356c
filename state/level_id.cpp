/*
 * Checks and parses level ids; the parser accepts more than the check does, so getting a number
 * does not prove an id valid.
 */
#include "state/level_id.hpp"

#include <charconv>

namespace brickfall {

bool IsValidLevelId(const std::string& id) {
  if (id.size() != 4 || id[0] < 'a' || id[0] > 'j') return false;
  for (std::size_t i = 1; i < 4; ++i) {
    if (id[i] < '0' || id[i] > '9') return false;
  }
  return true;
}

std::optional<int> LevelNumber(const std::string& id) {
  if (id.empty()) return std::nullopt;
  std::size_t start = 1;
  while (start < id.size() && id[start] == '0') ++start;
  const char* first = id.data() + start;
  const char* last = id.data() + id.size();
  // "a000" is stripped to nothing and gives none, not 0.
  if (first == last) return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  // Overflow and trailing text such as "a12x" give none.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

}  // namespace brickfall
