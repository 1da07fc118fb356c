#include "common/brick_palette.hpp"

#include <limits>

namespace brickfall {

const std::array<BrickPalette::Entry, BrickPalette::kSize>& BrickPalette::Entries() {
  static const std::array<Entry, kSize> kEntries = {{
      {"brickBlue", {208, 220, 255}, {217, 221, 255}},
      {"brickGreen", {206, 255, 215}, {224, 255, 217}},
      {"brickOrange", {255, 228, 207}, {255, 232, 217}},
      {"brickRed", {255, 204, 220}, {255, 214, 215}},
      {"brickYellow", {250, 255, 204}, {251, 255, 217}},
      {"brickCyan", {208, 240, 255}, {217, 251, 255}},
      {"brickPurple", {214, 202, 255}, {247, 217, 255}},
      {"brickDarkBrown", {133, 101, 72}, {147, 87, 47}},
      {"brickDarkRed", {243, 85, 130}, {241, 133, 135}},
      {"brickDarkPurple", {95, 75, 144}, {116, 75, 166}},
      {"brickDarkCyan", {128, 234, 242}, {133, 234, 241}},
      {"brickWhite", {255, 255, 255}, {255, 255, 255}},
      {"brickDarkYellow", {241, 241, 69}, {249, 255, 90}},
      {"brickDarkOrange", {240, 146, 69}, {255, 164, 90}},
      {"brickDarkGreen", {88, 240, 70}, {102, 255, 90}},
      {"brickDarkBlue", {130, 150, 243}, {137, 155, 243}},
  }};
  return kEntries;
}

bool BrickPalette::IsBrickName(const std::string& name) {
  for (const Entry& entry : Entries()) {
    if (name == entry.name) return true;
  }
  return false;
}

engine::Color BrickPalette::PreviewColor(const std::string& name) {
  for (const Entry& entry : Entries()) {
    if (name == entry.name) {
      return {entry.preview.r / 255.0f, entry.preview.g / 255.0f, entry.preview.b / 255.0f, 1};
    }
  }
  return {0, 0, 0, 0};
}

std::optional<std::string> BrickPalette::NameForAuthoringColor(Rgb8 color) {
  for (const Entry& entry : Entries()) {
    if (entry.authoring == color) return entry.name;
  }
  return std::nullopt;
}

std::string BrickPalette::NearestName(Rgb8 color) {
  const Entry* best = &Entries()[0];
  long bestDistance = std::numeric_limits<long>::max();
  for (const Entry& entry : Entries()) {
    long dr = entry.authoring.r - color.r;
    long dg = entry.authoring.g - color.g;
    long db = entry.authoring.b - color.b;
    // Weighted towards green, as the eye is.
    long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &entry;
    }
  }
  return best->name;
}

}  // namespace brickfall
