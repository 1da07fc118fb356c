#pragma once

#include <array>
#include <string_view>

namespace brickfall::protocol {

/// The sixteen brick colour names, in table order: what a level picture's legend may name, and
/// the names of the brick sprites. The game's palette (common/brick_palette.hpp) keys its colours
/// by exactly these, in this order (checked when it is compiled).
inline constexpr std::array<std::string_view, 16> kBrickColorNames = {
    "brickBlue",       "brickGreen",      "brickOrange",    "brickRed",
    "brickYellow",     "brickCyan",       "brickPurple",    "brickDarkBrown",
    "brickDarkRed",    "brickDarkPurple", "brickDarkCyan",  "brickWhite",
    "brickDarkYellow", "brickDarkOrange", "brickDarkGreen", "brickDarkBlue",
};

/// Whether `name` is one of the sixteen, exactly.
constexpr bool IsBrickColorName(std::string_view name) {
  for (std::string_view known : kBrickColorNames) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace brickfall::protocol
