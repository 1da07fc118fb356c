/*
 * Turns a colour name into a tint by a linear search through one of two fixed tables, one for
 * break particles and one for drops. Both public methods only choose the table; Lookup does the
 * matching.
 */
#include "playfield/brick_tints.hpp"

#include <array>

namespace brickfall {

namespace {

// One table row, with channels from 0 to 255. All sixteen rows must be filled: a missing one would
// hold a null name, from which Lookup would build a string.
struct Tint {
  const char* name;
  int r, g, b;
};

using TintTable = std::array<Tint, 16>;

constexpr TintTable kParticleTints = {{
    {"brickBlue", 196, 196, 255},
    {"brickGreen", 196, 255, 196},
    {"brickOrange", 255, 213, 196},
    {"brickRed", 255, 196, 196},
    {"brickYellow", 255, 248, 196},
    {"brickCyan", 196, 255, 248},
    {"brickPurple", 219, 196, 255},
    {"brickDarkBrown", 142, 110, 81},
    {"brickDarkRed", 243, 141, 131},
    {"brickDarkPurple", 102, 85, 144},
    {"brickDarkCyan", 144, 236, 244},
    {"brickWhite", 255, 255, 255},
    {"brickDarkYellow", 242, 242, 85},
    {"brickDarkOrange", 254, 178, 90},
    {"brickDarkGreen", 96, 242, 80},
    {"brickDarkBlue", 139, 155, 243},
}};

constexpr TintTable kDropTints = {{
    {"brickBlue", 184, 180, 255},
    {"brickGreen", 180, 255, 185},
    {"brickOrange", 255, 204, 180},
    {"brickRed", 255, 180, 180},
    {"brickYellow", 255, 252, 105},
    {"brickCyan", 165, 250, 255},
    {"brickPurple", 220, 180, 255},
    {"brickDarkBrown", 217, 101, 48},
    {"brickDarkRed", 255, 130, 138},
    {"brickDarkPurple", 142, 90, 255},
    {"brickDarkCyan", 71, 250, 255},
    {"brickWhite", 255, 255, 255},
    {"brickDarkYellow", 255, 224, 42},
    {"brickDarkOrange", 255, 128, 42},
    {"brickDarkGreen", 42, 255, 86},
    {"brickDarkBlue", 103, 120, 255},
}};

// Tests for a prefix, not equality: "brickDark" stops at brickDarkBrown, the first dark row. No
// full name begins another, so row order matters only for shortened names.
engine::Color Lookup(const TintTable& table, const std::string& name) {
  for (const Tint& tint : table) {
    if (std::string(tint.name).rfind(name, 0) == 0) {
      return engine::Color::FromBytes(tint.r, tint.g, tint.b);
    }
  }
  return {0, 0, 0, 0};
}

}  // namespace

engine::Color BrickTints::ParticleTint(const std::string& colorName) {
  return Lookup(kParticleTints, colorName);
}

engine::Color BrickTints::DropTint(const std::string& colorName) {
  return Lookup(kDropTints, colorName);
}

}  // namespace brickfall
