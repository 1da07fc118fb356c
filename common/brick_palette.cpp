/*
 * Holds one constant table of brick colours and answers lookups by scanning it from the top.
 * Lookups by full name, by name prefix and by exact colour stop at the first match, while the
 * nearest-colour search visits the whole table. A miss is reported by value, as a null pointer, an
 * empty optional or a colour with alpha 0, so callers must check for it; the nearest-colour search
 * cannot miss. Row order is therefore part of the behaviour.
 */
#include "common/brick_palette.hpp"

#include <limits>
#include <string_view>

#include "protocol/brick_colors.hpp"

namespace brickfall {

namespace {

// No two rows share an authoring colour, so an exact lookup has one possible answer. A new row
// needs a colour of its own, and its name at the same place in protocol/brick_colors.hpp.
constexpr std::array<BrickPalette::Entry, BrickPalette::kSize> kEntries = {{
    // name, authoring, preview, break particles, drop, mark
    {"brickBlue",
     {208, 220, 255},
     {217, 221, 255},
     {196, 196, 255},
     {184, 180, 255},
     "mark-circle"},
    {"brickGreen",
     {206, 255, 215},
     {224, 255, 217},
     {196, 255, 196},
     {180, 255, 185},
     "mark-triangle"},
    {"brickOrange",
     {255, 228, 207},
     {255, 232, 217},
     {255, 213, 196},
     {255, 204, 180},
     "mark-square"},
    {"brickRed", {255, 204, 220}, {255, 214, 215}, {255, 196, 196}, {255, 180, 180}, "mark-heart"},
    {"brickYellow",
     {250, 255, 204},
     {251, 255, 217},
     {255, 248, 196},
     {255, 252, 105},
     "mark-star"},
    {"brickCyan",
     {208, 240, 255},
     {217, 251, 255},
     {196, 255, 248},
     {165, 250, 255},
     "mark-diamond"},
    {"brickPurple",
     {214, 202, 255},
     {247, 217, 255},
     {219, 196, 255},
     {220, 180, 255},
     "mark-plus"},
    {"brickDarkBrown", {133, 101, 72}, {147, 87, 47}, {142, 110, 81}, {217, 101, 48}, "mark-cross"},
    {"brickDarkRed",
     {243, 85, 130},
     {241, 133, 135},
     {243, 141, 131},
     {255, 130, 138},
     "mark-ring"},
    {"brickDarkPurple",
     {95, 75, 144},
     {116, 75, 166},
     {102, 85, 144},
     {142, 90, 255},
     "mark-triangle-down"},
    {"brickDarkCyan",
     {128, 234, 242},
     {133, 234, 241},
     {144, 236, 244},
     {71, 250, 255},
     "mark-equals"},
    {"brickWhite",
     {255, 255, 255},
     {255, 255, 255},
     {255, 255, 255},
     {255, 255, 255},
     "mark-frame"},
    {"brickDarkYellow",
     {241, 241, 69},
     {249, 255, 90},
     {242, 242, 85},
     {255, 224, 42},
     "mark-two-dots"},
    {"brickDarkOrange",
     {240, 146, 69},
     {255, 164, 90},
     {254, 178, 90},
     {255, 128, 42},
     "mark-chevron"},
    {"brickDarkGreen", {88, 240, 70}, {102, 255, 90}, {96, 242, 80}, {42, 255, 86}, "mark-bowtie"},
    {"brickDarkBlue",
     {130, 150, 243},
     {137, 155, 243},
     {139, 155, 243},
     {103, 120, 255},
     "mark-bar"},
}};

/// Whether the table names the colours a level picture may name, in the same order.
constexpr bool MatchesThePicturesNames() {
  if (kEntries.size() != protocol::kBrickColorNames.size()) return false;
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (std::string_view(kEntries[i].name) != protocol::kBrickColorNames[i]) return false;
  }
  return true;
}
// IsBrickName asks the protocol's list while the other lookups scan this table. The check at
// compile time keeps the two from disagreeing about which names exist.
static_assert(MatchesThePicturesNames(),
              "the palette and protocol/brick_colors.hpp must list the same names in order");

}  // namespace

const std::array<BrickPalette::Entry, BrickPalette::kSize>& BrickPalette::Entries() {
  return kEntries;
}

const char* BrickPalette::MarkOf(const std::string& name) {
  for (const Entry& entry : Entries()) {
    if (name == entry.name) return entry.mark;
  }
  return nullptr;
}

bool BrickPalette::IsBrickName(const std::string& name) {
  return protocol::IsBrickColorName(name);
}

// For "brickBlue" the preview red of 217 becomes 217 / 255, about 0.85.
engine::Color BrickPalette::PreviewColor(const std::string& name) {
  for (const Entry& entry : Entries()) {
    if (name == entry.name) {
      return {entry.preview.r / 255.0f, entry.preview.g / 255.0f, entry.preview.b / 255.0f, 1};
    }
  }
  return {0, 0, 0, 0};
}

namespace {

/// The `column` colour of the first entry whose name begins with `prefix`.
engine::Color ByPrefix(const std::string& prefix, Rgb8 BrickPalette::Entry::*column) {
  // A match must begin at position 0. Table order decides between several: "brickDark" gives the
  // brickDarkBrown row, the first of the dark ones. No full name is the beginning of another, so a
  // full name finds its own row.
  for (const BrickPalette::Entry& entry : BrickPalette::Entries()) {
    if (std::string(entry.name).rfind(prefix, 0) == 0) {
      Rgb8 tint = entry.*column;
      return engine::Color::FromBytes(tint.r, tint.g, tint.b);
    }
  }
  return {0, 0, 0, 0};
}

}  // namespace

engine::Color BrickPalette::ParticleTint(const std::string& prefix) {
  return ByPrefix(prefix, &Entry::particles);
}

engine::Color BrickPalette::DropTint(const std::string& prefix) {
  return ByPrefix(prefix, &Entry::drop);
}

std::optional<std::string> BrickPalette::NameForAuthoringColor(Rgb8 color) {
  for (const Entry& entry : Entries()) {
    if (entry.authoring == color) return entry.name;
  }
  return std::nullopt;
}

// Compares squared distances, so no root is needed. For {250, 250, 250}, brickWhite scores 3·25 +
// 4·25 + 2·25 = 225 and brickYellow 0 + 4·25 + 2·2116 = 4332, so white wins. With components from
// 0 to 255 the sum is at most 9·65025 = 585225, which fits a long.
std::string BrickPalette::NearestName(Rgb8 color) {
  const Entry* best = &Entries()[0];
  long bestDistance = std::numeric_limits<long>::max();
  for (const Entry& entry : Entries()) {
    long dr = entry.authoring.r - color.r;
    long dg = entry.authoring.g - color.g;
    long db = entry.authoring.b - color.b;
    // Weighted towards green, as the eye is.
    long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // Strictly less, so on a tie the earlier row stays.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &entry;
    }
  }
  return best->name;
}

}  // namespace brickfall
