/*
 * Checks how user interface elements reach the frame: images, text, shadows, masks and button
 * tints, and the order in which canvases and their children cover one another. Each test builds
 * elements under a canvas, runs a frame through the fixture, then reads single pixels or counts
 * the ones that differ from the background. Positions are given in canvas units with y upward, and
 * CanvasPixel turns them into frame pixels. An element's rectangle is set from its parent's lower
 * left corner, which also holds for nested masks.
 */
#include "engine/render/canvas_painter.hpp"

#include <gtest/gtest.h>

#include "engine/render/light_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "render_fixture.hpp"

namespace render_test {
namespace {

/// The 540 × 960 screen shows the 1080 × 1920 canvas at half size: canvas point (x, y) is pixel
/// (x / 2, 959 - y / 2).
class CanvasPainterTest : public RenderFixture {
 protected:
  CanvasPainterTest() {
    engine::GameObject& root = scene().CreateObject("canvas");
    canvas_ = &root.AddComponent<engine::Canvas>();
  }

  /// An element of `size` canvas units centred on canvas point `centre`.
  engine::GameObject& AddElement(Vec2 centre, Vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject& object =
        scene().CreateObject("element", parent ? parent : &canvas_->gameObject());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors at the parent's lower left corner make anchoredPosition a plain offset from it
    // and sizeDelta the full size.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object;
  }
  engine::Image& AddImage(Vec2 centre, Vec2 size, Color color) {
    auto& image = AddElement(centre, size).AddComponent<engine::Image>();
    image.color = color;
    return image;
  }

  // Canvas y runs upward and frame rows run downward: canvas point (540, 960) is pixel (270, 479).
  Rgb CanvasPixel(Vec2 point) const { return PixelAt(int(point.x / 2), 959 - int(point.y / 2)); }

  /// Pixels that are not the background, inside and outside a canvas rectangle.
  std::pair<int, int> InkInsideAndOutside(Vec2 centre, Vec2 size) const {
    int inside = 0, outside = 0;
    const engine::Bitmap& frame = renderer_->frame();
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        // Exact comparison, so even a faint edge pixel of a glyph counts as ink.
        if (PixelAt(x, y) == kBackground) continue;
        // Maps the middle of the pixel back to canvas units: column 0 becomes x = 1, row 959
        // becomes y = 1.
        float cx = (x + 0.5f) * 2, cy = (959 - y + 0.5f) * 2;
        bool in = std::abs(cx - centre.x) <= size.x / 2 && std::abs(cy - centre.y) <= size.y / 2;
        (in ? inside : outside) += 1;
      }
    }
    return {inside, outside};
  }

  // The scene's object holds the canvas; this is only a pointer to it.
  engine::Canvas* canvas_ = nullptr;
};

TEST_F(CanvasPainterTest, ImageFillsItsRectangleOverTheWorld) {
  // The view is 5.625 × 10 units, so this green sprite fills the screen behind the image.
  AddSprite({0, 0, 0}, {20, 20}, {0, 1, 0, 1});
  AddImage({540, 960}, {200, 100}, {1, 0, 0, 1});
  Draw();
  EXPECT_EQ(CanvasPixel({540, 960}), (Rgb{255, 0, 0}));
  // The image spans x 440 to 640 and y 910 to 1010, so this point is just inside a corner, and the
  // two below lie 10 units beyond its top and right edges.
  EXPECT_EQ(CanvasPixel({445, 915}), (Rgb{255, 0, 0}));
  EXPECT_EQ(CanvasPixel({540, 1020}), (Rgb{0, 255, 0}));
  EXPECT_EQ(CanvasPixel({650, 960}), (Rgb{0, 255, 0}));
}

TEST_F(CanvasPainterTest, ImageSpriteIsStretchedAndTinted) {
  engine::Image& image = AddImage({300, 300}, {400, 200}, {1, 1, 1, 0.5f});
  image.sprite.bitmap = Solid(4, 4, {1, 1, 0, 1});
  Draw();
  // Yellow at half alpha over blue leaves half of each channel. The next point, near a corner of
  // the 400 × 200 rectangle, shows that the 4 × 4 bitmap is stretched over all of it.
  EXPECT_TRUE(Near(CanvasPixel({300, 300}), {128, 128, 127}, 2)) << CanvasPixel({300, 300});
  EXPECT_TRUE(Near(CanvasPixel({110, 210}), {128, 128, 127}, 2));
  EXPECT_EQ(CanvasPixel({300, 420}), kBackground);
}

TEST_F(CanvasPainterTest, AnImageIsDrawnAtItsObjectsScaleAndTurnAboutItsPivot) {
  // A 200 × 100 image: scaled 1.5 it covers 300 × 150 about its centre; turned 90 degrees it
  // stands 100 wide and 200 high.
  engine::Image& grown = AddImage({300, 300}, {200, 100}, {1, 0, 0, 1});
  grown.gameObject().SetLocalScale({1.5f, 1.5f, 1});
  engine::Image& turned = AddImage({800, 1400}, {200, 100}, {0, 0, 1, 1});
  turned.gameObject().SetLocalRotation(90);
  Draw();
  // Half the width grows from 100 to 150, so 140 is covered only when the scale is applied and 160
  // is not. Upward, half the height grows from 50 to 75, which takes in 70.
  EXPECT_EQ(CanvasPixel({300 + 140, 300}), (Rgb{255, 0, 0})) << "past the unscaled edge";
  EXPECT_EQ(CanvasPixel({300, 300 + 70}), (Rgb{255, 0, 0}));
  EXPECT_EQ(CanvasPixel({300 + 160, 300}), kBackground);
  // After the turn the image reaches 100 up and 50 sideways, so 90 up is covered and 80 sideways
  // is not.
  EXPECT_EQ(CanvasPixel({800, 1400 + 90}), (Rgb{0, 0, 255})) << "turned upright";
  EXPECT_EQ(CanvasPixel({800 + 80, 1400}), kBackground);
}

TEST_F(CanvasPainterTest, UserInterfaceIsNotLit) {
  auto& global = scene().CreateObject("light").AddComponent<engine::Light2D>();
  global.type = engine::Light2D::Type::kGlobal;
  // Applied to the image, this level would turn white into about 51.
  global.intensity = 0.2f;
  AddImage({540, 960}, {200, 200}, {1, 1, 1, 1});
  Draw();
  EXPECT_EQ(CanvasPixel({540, 960}), (Rgb{255, 255, 255}));
}

TEST_F(CanvasPainterTest, LaterChildrenAndHigherCanvasesDrawOnTop) {
  AddImage({500, 500}, {300, 300}, {1, 0, 0, 1});
  AddImage({600, 500}, {300, 300}, {0, 1, 0, 1});
  engine::GameObject& topRoot = scene().CreateObject("overlay");
  topRoot.AddComponent<engine::Canvas>().sortingOrder = 5;
  auto& over = scene().CreateObject("over", &topRoot).AddComponent<engine::Image>();
  over.color = {1, 1, 0, 1};
  auto& overRect = over.gameObject().AddComponent<engine::RectTransform>();
  overRect.anchorMin = overRect.anchorMax = {0, 0};
  overRect.anchoredPosition = {400, 500};
  overRect.sizeDelta = {100, 100};
  canvas_->sortingOrder = 1;
  // The overlay canvas was made later but would be under a canvas of higher order; here it is
  // higher, so it covers both.
  Draw();
  // Red spans x 350 to 650, green 450 to 750 and the overlay 350 to 450. This point is in red and
  // green, the next in red and the overlay, and the third, at y 600, is above the overlay and left
  // of green.
  EXPECT_EQ(CanvasPixel({550, 500}), (Rgb{0, 255, 0}));
  EXPECT_EQ(CanvasPixel({380, 500}), (Rgb{255, 255, 0}));
  EXPECT_EQ(CanvasPixel({430, 600}), (Rgb{255, 0, 0}));

  // Now below the first canvas's order of 1, the overlay is drawn first and red hides it.
  topRoot.GetComponent<engine::Canvas>()->sortingOrder = 0;
  Draw();
  EXPECT_EQ(CanvasPixel({380, 500}), (Rgb{255, 0, 0}));
}

TEST_F(CanvasPainterTest, AMaskClipsItsDescendantsToItsRectangleAndToOuterMasks) {
  engine::GameObject& outer = AddElement({540, 960}, {400, 400});
  outer.AddComponent<engine::RectMask2D>();
  engine::GameObject& inner = AddElement({100, 200}, {200, 400}, &outer);
  inner.AddComponent<engine::RectMask2D>();
  // Inner's rectangle runs from canvas x 340 to 540 and y 760 to 1160; outer's y ends at 1160.
  engine::GameObject& wide = AddElement({100, 200}, {1000, 1000}, &inner);
  // The element is centred on (440, 960) and reaches 500 units each way, well past both masks, so
  // whatever ends it at their edges is the clipping.
  wide.AddComponent<engine::Image>().color = {1, 0, 0, 1};
  // A later sibling of the outer mask, placed below both mask rectangles: it shows only if the
  // clip is lifted once the masked elements are drawn.
  engine::GameObject& after = AddElement({540, 300}, {100, 100});
  after.AddComponent<engine::Image>().color = {0, 0, 1, 1};
  Draw();
  EXPECT_EQ(CanvasPixel({440, 960}), (Rgb{255, 0, 0}));
  EXPECT_EQ(CanvasPixel({600, 960}), kBackground) << "outside the inner mask";
  EXPECT_EQ(CanvasPixel({440, 1200}), kBackground) << "outside the outer mask";
  EXPECT_EQ(CanvasPixel({540, 300}), (Rgb{0, 0, 255})) << "the clip ends with the mask";
}

TEST_F(CanvasPainterTest, InactiveObjectsAndSwitchedOffImagesAreNotDrawn) {
  engine::Image& hidden = AddImage({300, 300}, {100, 100}, {1, 0, 0, 1});
  hidden.gameObject().SetActive(false);
  engine::Image& off = AddImage({700, 300}, {100, 100}, {1, 0, 0, 1});
  // Switches off the image component alone, while the case above turns off the whole object.
  off.SetEnabled(false);
  Draw();
  EXPECT_EQ(CanvasPixel({300, 300}), kBackground);
  EXPECT_EQ(CanvasPixel({700, 300}), kBackground);
}

TEST_F(CanvasPainterTest, ButtonImageGreysWhenNotInteractableAndDarkensWhenPressed) {
  engine::Image& image = AddImage({540, 960}, {200, 200}, {1, 1, 1, 1});
  auto& button = image.gameObject().AddComponent<engine::Button>();
  struct Case {
    bool interactable;
    bool pressed;
    Rgb expected;
  };
  // One button goes through all four states in turn, and the last case shows that not being
  // interactable wins over being pressed. The grey is half transparent: 99 is about half of 199,
  // and the blue background adds 128 to its blue channel.
  for (Case c : {Case{true, false, {255, 255, 255}}, Case{false, false, {99, 99, 227}},
                 Case{true, true, {199, 199, 199}}, Case{false, true, {99, 99, 227}}}) {
    button.interactable = c.interactable;
    button.pressed = c.pressed;
    Draw();
    EXPECT_TRUE(Near(CanvasPixel({540, 960}), c.expected, 2))
        << c.interactable << c.pressed << CanvasPixel({540, 960});
  }
}

TEST_F(CanvasPainterTest, TextDrawsInsideItsRectangleOnly) {
  const Vec2 centre{540, 960}, size{600, 300};
  auto& label = AddElement(centre, size).AddComponent<engine::TextLabel>();
  // Holds a line break and characters outside ASCII, so both line splitting and UTF-8 decoding are
  // involved.
  label.text = "Level 12\nstars: ★★";
  label.fontSize = 64;
  label.color = {1, 1, 1, 1};
  Draw();
  auto [inside, outside] = InkInsideAndOutside(centre, size);
  // A loose lower bound: enough ink to prove that text was drawn, without depending on exact glyph
  // shapes.
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  // Tells a font that could not be found apart from a layout error, since both would leave too
  // little ink.
  EXPECT_FALSE(engine_.log().Contains("Font not found"));
}

TEST_F(CanvasPainterTest, LongTextWrapsToTheWidthAndAlignsRight) {
  const Vec2 centre{540, 960}, size{400, 600};
  auto& label = AddElement(centre, size).AddComponent<engine::TextLabel>();
  // Far too long for 400 units at this size, so without wrapping it would leave ink outside the
  // rectangle.
  label.text = "the quick brown fox jumps over the lazy dog again and again";
  label.fontSize = 48;
  label.alignment = engine::TextLabel::Alignment::kRight;
  label.bold = true;
  Draw();
  auto [inside, outside] = InkInsideAndOutside(centre, size);
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  // Right alignment: ink reaches close to the right edge on some row.
  bool nearRight = false;
  for (int y = 0; y < 960 && !nearRight; ++y) {
    // The right edge is pixel (540 + 200) / 2 = 370, so column 367 is scanned down the whole frame
    // until ink is found.
    nearRight = PixelAt(int((centre.x + size.x / 2) / 2) - 3, y) != kBackground;
  }
  EXPECT_TRUE(nearRight);
}

TEST_F(CanvasPainterTest, ShadowIsDrawnBehindTheTextOffsetDown) {
  auto& label = AddElement({540, 960}, {800, 200}).AddComponent<engine::TextLabel>();
  label.text = "I";
  label.fontSize = 160;
  label.color = {1, 1, 1, 1};
  auto& shadow = label.gameObject().AddComponent<engine::Shadow>();
  shadow.color = {0, 0, 0, 1};
  // In canvas units with y upward, so this is 20 pixels to the right and 20 down.
  shadow.distance = {40, -40};
  Draw();
  // The bar of the "I" is white; 20 pixels right of and below its middle the shadow shows.
  int column = -1;
  // Searches a middle row for the first fully white pixel; the blended pixels at the edge of the
  // bar do not match.
  for (int x = 200; x < 340 && column < 0; ++x) {
    if (PixelAt(x, 480) == (Rgb{255, 255, 255})) column = x;
  }
  // Without a white column the pixel read below would be at a meaningless place, so the test stops
  // here.
  ASSERT_GE(column, 0);
  EXPECT_EQ(PixelAt(column + 20, 480 + 20), (Rgb{0, 0, 0}));
}

TEST_F(CanvasPainterTest, MissingFontLogsOnceAndDrawsNoText) {
  renderer_->SetFontPaths("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
  auto& label = AddElement({540, 960}, {600, 300}).AddComponent<engine::TextLabel>();
  label.text = "Hello";
  // Two frames, so a renderer that tried and reported the font again on each frame would log two
  // errors.
  Draw();
  Draw();
  auto [inside, outside] = InkInsideAndOutside({540, 960}, {600, 300});
  EXPECT_EQ(inside + outside, 0);
  int errors = 0;
  for (const auto& line : engine_.log().lines()) {
    // Counts every error in the log, so an unrelated one would fail the test as well.
    if (line.level == engine::Log::Level::kError) ++errors;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(engine_.log().Contains("Font not found: /nonexistent/Regular.ttf"));
}

}  // namespace
}  // namespace render_test
