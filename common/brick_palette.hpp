#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace brickfall {

/// An opaque colour with 8-bit components, as pictures store them.
struct Rgb8 {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(Rgb8, Rgb8) = default;
};

/// The sixteen brick colour names (also the brick sprites' names) with every colour keyed by
/// them: the authoring table (picture colour to name, also the base colour the brick sprites are
/// painted in), the preview table (tint of a level preview's bricks) and the tints of a brick's
/// break particles and of its drop.
class BrickPalette {
 public:
  static constexpr int kSize = 16;

  struct Entry {
    const char* name;
    Rgb8 authoring;  ///< picture colour that stands for this brick, and its sprite's colour
    Rgb8 preview;    ///< tint of the brick in a level preview
    Rgb8 particles;  ///< tint of the brick's break particles
    Rgb8 drop;       ///< tint of the brick's drop
    /// The sprite of the small shape that tells this colour apart without its colour (brick
    /// marks): one shape per colour, on the brick and its drop.
    const char* mark;
  };

  /// The entries in table order; lookups take the first match.
  static const std::array<Entry, kSize>& Entries();
  /// The mark sprite of `name` ("mark-circle"); null for a name that is not in the palette.
  static const char* MarkOf(const std::string& name);
  /// Whether `name` is one of the sixteen names.
  static bool IsBrickName(const std::string& name);
  /// The preview tint of `name` (components ÷ 255, alpha 1); transparent black for a name that
  /// is not in the palette.
  static engine::Color PreviewColor(const std::string& name);
  /// The break-particle tint of the first entry whose name begins with `prefix` (alpha 1);
  /// transparent black when none does.
  static engine::Color ParticleTint(const std::string& prefix);
  /// The drop tint of the first entry whose name begins with `prefix`, as ParticleTint.
  static engine::Color DropTint(const std::string& prefix);
  /// The name whose authoring colour is exactly `color`; none when there is no such entry.
  static std::optional<std::string> NameForAuthoringColor(Rgb8 color);
  /// The name whose authoring colour is nearest to `color` (for picture pixels that are not in
  /// the table).
  static std::string NearestName(Rgb8 color);
};

}  // namespace brickfall
