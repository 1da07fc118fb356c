#pragma once

#include "engine/core/bitmap.hpp"

namespace engine {

/// How bright the sides beside a capped drawing are, as a fraction of the drawing's edge.
inline constexpr float kLetterboxShade = 0.3f;

/// `frame` centred in a picture `outerWidth` pixels wide: each row of a side takes the colour of
/// the frame's nearest edge pixel on that row, darkened by kLetterboxShade. A frame that is as
/// wide already comes back as it is.
Bitmap Letterbox(const Bitmap& frame, int outerWidth);

}  // namespace engine
