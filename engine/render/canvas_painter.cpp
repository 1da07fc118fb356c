/*
 * Draws a canvas's object tree through the rasterizer, each parent before its children, so
 * children cover it. Paint stores the canvas, its scale, rectangle and frame height, which the
 * other methods read, and then starts the walk at the canvas object. PaintObject handles
 * visibility and mask clipping, PaintContent draws the image and then the label, and the two call
 * each other down the tree. Canvas units run upward and frame pixels downward, so vertical
 * positions are subtracted from the frame height. Labels that do not fit are recorded as spills.
 */
#include "engine/render/canvas_painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

namespace {

// Multiplies channel by channel, alpha included, so opaque white leaves the other colour
// unchanged.
Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// The tint a button puts on its own image, if this image is one.
Color StateTint(const GameObject& object, const Image& image) {
  // Looks only at buttons on the image's own object; a button elsewhere that targets this image
  // does not tint it.
  for (const auto& component : object.components()) {
    const Button* button = GameObject::As<Button>(component.get());
    if (!button || !button->alive() || button->targetGraphic() != &image) continue;
    // Tested before `pressed`, so a disabled button shows the disabled tint even while held.
    if (!button->interactable) return CanvasPainter::kDisabledTint;
    if (button->pressed) return CanvasPainter::kPressedTint;
  }
  return {1, 1, 1, 1};
}

}  // namespace

void CanvasPainter::Paint(const Canvas& canvas) {
  canvas_ = &canvas;
  scale_ = canvas.ScaleFactor();
  canvasRect_ = canvas.CanvasRect();
  frameHeight_ = canvasRect_.size.y * scale_;
  PaintObject(canvas.gameObject());
  rasterizer_.ResetClip();
}

// An object without a RectTransform takes the rectangle of its nearest ancestor that has one, or
// of a canvas met on the way; the canvas being painted is the last resort.
Rect CanvasPainter::RectOf(const GameObject& object) const {
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (const auto* rect = at->GetComponent<RectTransform>()) return rect->CanvasRect();
    if (const auto* canvas = at->GetComponent<Canvas>()) return canvas->CanvasRect();
  }
  return canvasRect_;
}

void CanvasPainter::TurnAndScale(const GameObject& object, const Rect& rect, QuadDraw& quad) const {
  // Scale and turn relative to the canvas object, about the rectangle's pivot.
  const GameObject& root = canvas_->gameObject();
  Vec3 own = object.lossyScale();
  Vec3 base = root.lossyScale();
  // A zero scale on the canvas object would divide by zero, so that axis counts as unscaled.
  float sx = base.x != 0 ? own.x / base.x : 1;
  float sy = base.y != 0 ? own.y / base.y : 1;
  float degrees = object.rotation() - root.rotation();
  // Unturned, unscaled quads keep the exact edges the caller computed.
  if (sx == 1 && sy == 1 && degrees == 0) return;
  const auto* transform = object.GetComponent<RectTransform>();
  Vec2 pivot = transform ? transform->pivot : Vec2{0.5f, 0.5f};
  // Frame pixels run downward, so a counter-clockwise turn is a negative angle here.
  float radians = -degrees / kDegreesPerRadian;
  float c = std::cos(radians), s = std::sin(radians);
  auto turn = [c, s](Vec2 v) { return Vec2{v.x * c - v.y * s, v.x * s + v.y * c}; };
  // The pivot point in frame pixels, which stays fixed while the quad turns and scales around it.
  Vec2 centre{(rect.min.x + rect.size.x * pivot.x) * scale_,
              frameHeight_ - (rect.min.y + rect.size.y * pivot.y) * scale_};
  // Reads one component of each axis, so the quad must arrive upright, with U horizontal and V
  // vertical.
  Vec2 u = turn({quad.axisU.x * sx, 0});
  Vec2 v = turn({0, quad.axisV.y * sy});
  quad.axisU = u;
  quad.axisV = v;
  // V runs down from the top edge while the pivot is measured up from the bottom, hence 1 -
  // pivot.y. An unturned 100x40 quad with pivot (0.5, 0) at (200, 300) starts at (150, 260), which
  // puts its bottom edge on the pivot.
  quad.origin = centre - u * pivot.x - v * (1 - pivot.y);
}

void CanvasPainter::PaintObject(const GameObject& object) {
  // Children are reached only through PaintContent, so returning here hides the whole subtree.
  if (!object.activeSelf() || !object.alive()) return;
  const RectMask2D* mask = object.GetComponent<RectMask2D>();
  if (mask && mask->enabled()) {
    // Kept so that the clip can be put back after this subtree; otherwise the mask would also cut
    // the siblings drawn next.
    Rasterizer::Clip outer = rasterizer_.clip();
    Rect rect = RectOf(object);
    int left = int(std::lround(rect.min.x * scale_));
    int right = int(std::lround(rect.max().x * scale_));
    int top = int(std::lround(frameHeight_ - rect.max().y * scale_));
    int bottom = int(std::lround(frameHeight_ - rect.min.y * scale_));
    // Intersects with the outer clip, so a nested mask can narrow the visible area but never widen
    // it.
    rasterizer_.SetClip(std::max(left, outer.left), std::max(top, outer.top),
                        std::min(right, outer.right), std::min(bottom, outer.bottom));
    PaintContent(object);
    rasterizer_.SetClip(outer.left, outer.top, outer.right, outer.bottom);
    return;
  }
  PaintContent(object);
}

void CanvasPainter::PaintContent(const GameObject& object) {
  const Image* image = object.GetComponent<Image>();
  const TextLabel* label = object.GetComponent<TextLabel>();
  if ((image && image->enabled()) || (label && label->enabled())) {
    Rect rect = RectOf(object);
    float left = rect.min.x * scale_;
    float top = frameHeight_ - rect.max().y * scale_;
    float width = rect.size.x * scale_;
    float height = rect.size.y * scale_;

    if (image && image->enabled()) {
      QuadDraw quad;
      quad.texture = image->sprite.empty() ? nullptr : textures_.Get(image->sprite.bitmap);
      // The quad starts at its top left corner, with U running right and V running down.
      quad.origin = {left, top};
      quad.axisU = {width, 0};
      quad.axisV = {0, height};
      TurnAndScale(object, rect, quad);
      quad.color = Times(image->color, StateTint(object, *image));
      rasterizer_.DrawQuad(quad);
    }

    if (label && label->enabled() && !label->text.empty()) {
      if (Font* font = fonts_.Get(label->bold, log_)) {
        // Font size follows the canvas scale and never drops below one pixel: size 14 at scale 1.5
        // becomes 21.
        int pixelSize = std::max(1, int(std::lround(label->fontSize * scale_)));
        TextLayout::Box box{left, top, width, height};
        // The lines of the last frame while the text, face, size and box are the same.
        TextLabel::LaidOut& laid = label->laidOut;
        // Position, colour and alignment are not compared because they are applied when drawing,
        // so a label that only scrolls keeps its lines. Anything new that affects line breaking
        // has to join this test.
        if (laid.font != font || laid.text != label->text || laid.pixelSize != pixelSize ||
            laid.width != width || laid.height != height) {
          laid.font = font;
          laid.text = label->text;
          laid.pixelSize = pixelSize;
          laid.width = width;
          laid.height = height;
          TextLayout::Fitted fitted =
              TextLayout::Fit(*font, Font::DecodeUtf8(label->text), pixelSize, width, height);
          laid.fittedSize = fitted.pixelSize;
          laid.fits = fitted.fits;
          laid.lines = std::move(fitted.lines);
        }
        // Half a pixel of the frame's edge is the frame's: rectangles are in canvas units. A
        // label under a mask (a scrolling list) may be scrolled out of it.
        const Rasterizer::Clip clip = rasterizer_.clip();
        bool masked = clip.left > 0 || clip.top > 0 ||
                      clip.right < int(std::lround(canvasRect_.size.x * scale_)) ||
                      clip.bottom < int(std::lround(frameHeight_));
        bool onScreen = masked || (left >= -0.5f && top >= -0.5f &&
                                   left + width <= canvasRect_.size.x * scale_ + 0.5f &&
                                   top + height <= frameHeight_ + 0.5f);
        // Reporting does not stop the drawing: the text still appears below, and one label can be
        // reported for both reasons.
        if (!laid.fits) spills_.push_back({object.name(), label->text, "too long"});
        if (!onScreen) spills_.push_back({object.name(), label->text, "off the screen"});
        const Shadow* shadow = object.GetComponent<Shadow>();
        if (shadow && shadow->enabled()) {
          Color color = shadow->color;
          // The shadow fades with its label: alphas of 0.5 and 0.5 give 0.25.
          color.a *= label->color.a;
          // The vertical distance changes sign for downward pixels: (2, -2) at scale 1.5 becomes
          // (3, 3), right and down.
          Vec2 offset{shadow->distance.x * scale_, -shadow->distance.y * scale_};
          TextLayout::DrawLines(rasterizer_, *font, laid.lines, box, laid.fittedSize,
                                label->alignment, color, offset);
        }
        // Drawn after the shadow so that the text lies on top of it.
        TextLayout::DrawLines(rasterizer_, *font, laid.lines, box, laid.fittedSize,
                              label->alignment, label->color);
      }
    }
  }
  // Runs even when this object draws nothing itself, and still inside the clip PaintObject set for
  // a mask here.
  for (const auto& child : object.children()) PaintObject(*child);
}

}  // namespace engine
