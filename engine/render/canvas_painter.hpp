#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Canvas;
class GameObject;

/// Draws one canvas of the user interface over the frame: every active object under it in
/// hierarchy order (parents first, later children on top), its image (sprite stretched to its
/// rectangle, or the rectangle filled with the colour) and then its text label, with the
/// label's shadow behind it. A button shows its image greyed while not interactable and darker
/// while pressed. An object with a RectMask2D clips itself and its descendants to its rectangle.
/// The user interface is never lit. A label's text is fitted to its rectangle (see
/// TextLayout::Fit); one that does not fit even at its smallest is noted as a spill.
class CanvasPainter {
 public:
  /// A label whose text leaves its rectangle: too long for it at its smallest, or a rectangle
  /// that reaches past the screen.
  struct Spill {
    std::string object;
    std::string text;
    /// "too long" or "off the screen".
    std::string reason;
  };

  CanvasPainter(Rasterizer& rasterizer, TextureCache& textures, FontLibrary& fonts,
                std::vector<Spill>& spills, Log& log)
      : rasterizer_(rasterizer), textures_(textures), fonts_(fonts), spills_(spills), log_(log) {}

  void Paint(const Canvas& canvas);

  /// Multiplies the image of a button that is not interactable.
  static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  /// Multiplies the image of a button that is held down.
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};

 private:
  void PaintObject(const GameObject& object);
  /// Draws the object's graphics and its children within the current clip.
  void PaintContent(const GameObject& object);
  /// The object's rectangle in canvas units: its own, else the nearest parent's.
  Rect RectOf(const GameObject& object) const;
  /// Scales and turns an image's quad by its object's scale and rotation relative to the
  /// canvas, about its rectangle's pivot (layout and hit tests keep the unscaled rectangle).
  void TurnAndScale(const GameObject& object, const Rect& rect, QuadDraw& quad) const;

  Rasterizer& rasterizer_;
  TextureCache& textures_;
  FontLibrary& fonts_;
  std::vector<Spill>& spills_;
  Log& log_;
  const Canvas* canvas_ = nullptr;
  float scale_ = 1;        // screen pixels per canvas unit
  float frameHeight_ = 0;  // pixels
  Rect canvasRect_;
};

}  // namespace engine
