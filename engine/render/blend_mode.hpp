#pragma once

namespace engine {

/// How a drawn picture combines with what is already drawn.
enum class BlendMode {
  /// Covers what is behind by the picture's alpha.
  kAlpha,
  /// Adds the picture's colour (weighted by its alpha) to what is behind: glows and sparks.
  kAdditive,
};

}  // namespace engine
