#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

float Canvas::ScaleFactor() const {
  const Screen& screen = engine().screen();
  return std::min(screen.width / kReferenceResolution.x, screen.height / kReferenceResolution.y);
}

Rect Canvas::CanvasRect() const {
  const Screen& screen = engine().screen();
  float scale = ScaleFactor();
  // No screen yet (a minimised window): lay out for the reference size.
  if (!(scale > 0)) return {{0, 0}, kReferenceResolution};
  return {{0, 0}, {screen.width / scale, screen.height / scale}};
}

}  // namespace engine
