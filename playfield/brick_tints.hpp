#pragma once

#include <string>

#include "engine/math.hpp"

namespace brickfall {

/// The tints that bricks and drops take from their colour name. Each table lists the sixteen
/// palette names in palette order; a lookup takes the first row whose name begins with the given
/// name, and gives transparent black when no row does.
struct BrickTints {
  /// Tint of a brick's break particles.
  static engine::Color ParticleTint(const std::string& colorName);
  /// Tint of a brick's drop.
  static engine::Color DropTint(const std::string& colorName);
};

}  // namespace brickfall
