/*
 * Checks how anchors, pivot, anchored position and size delta turn into rectangles, in screen
 * pixels and in canvas units. One parameterised test builds an element for each row of a table and
 * compares its four corners, while two plain tests share the fixture to check the canvas itself
 * and changes of size. The fixture's screen is half the 1080 × 1920 canvas each way, so canvas
 * units are halved to get the expected pixels. Nothing here runs a frame: layouts are read
 * straight after the fields are set, so they must follow the current values.
 */
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {

// On each axis the size is the anchor span in the parent plus sizeDelta, and the pivot sits at its
// own fraction of the anchor span, moved by anchoredPosition. In StretchedOffCentrePivot the
// anchors span 270 to 810, the width is 540 + 20 = 560 and the left edge is 270 + 10 = 280, which
// is 140 pixels.
struct Layout {
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
};

struct CornerCase {
  const char* name;
  Layout layout;
  /// The parent's layout under the canvas; none when the element sits on the canvas.
  bool nested;
  Layout parent;
  /// Bottom-left and top-right corners in screen pixels at 540 × 960.
  Vec2 low;
  Vec2 high;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the bytes of the struct.
void PrintTo(const CornerCase& c, std::ostream* out) {
  *out << c.name;
}

const Layout kFullStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};

const CornerCase kCorners[] = {
    {"Centred",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}},
     false,
     {},
     {220, 455},
     {320, 505}},
    {"CentredAndMoved",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}},
     false,
     {},
     {270, 355},
     {370, 405}},
    {"TopLeftCorner",
     {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}},
     false,
     {},
     {10, 920},
     {60, 945}},
    {"BottomRightPivotInside",
     {{1, 0}, {1, 0}, {1, 0}, {-40, 60}, {300, 200}},
     false,
     {},
     {370, 30},
     {520, 130}},
    {"Stretched", kFullStretch, false, {}, {0, 0}, {540, 960}},
    {"StretchedWithMargins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}},
     false,
     {},
     {10, 25},
     {530, 935}},
    {"StretchedAcrossTheTop",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}},
     false,
     {},
     {0, 880},
     {540, 955}},
    {"StretchedOffCentrePivot",
     {{0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {10, 10}, {20, 20}},
     false,
     {},
     {140, 245},
     {420, 735}},
    // A 600 × 400 box centred on the canvas: canvas rectangle (240, 760) to (840, 1160).
    {"CentredInAFixedParent",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}},
     true,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400}},
     {245, 455},
     {295, 505}},
    {"StretchedInAFixedParent",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}},
     true,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400}},
     {125, 385},
     {415, 575}},
    {"TopRightOfAStretchedParent",
     {{1, 1}, {1, 1}, {1, 1}, {}, {50, 50}},
     true,
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-100, -100}},
     {490, 910},
     {515, 935}},
};

void Apply(RectTransform& rect, const Layout& layout) {
  rect.anchorMin = layout.anchorMin;
  rect.anchorMax = layout.anchorMax;
  rect.pivot = layout.pivot;
  rect.anchoredPosition = layout.anchoredPosition;
  rect.sizeDelta = layout.sizeDelta;
}

class RectCorners : public ::testing::TestWithParam<CornerCase> {
 protected:
  RectCorners() {
    engine.screen().width = 540;
    engine.screen().height = 960;
    canvas = &engine.scene().CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }

  Engine engine;
  GameObject* canvas;
};

TEST_P(RectCorners, AreInScreenPixelsBottomLeftFirst) {
  const CornerCase& c = GetParam();
  GameObject* parent = canvas;
  if (c.nested) {
    // In StretchedInAFixedParent the panel spans (240, 760) to (840, 1160), the size delta of -20
    // takes 10 off each side, and (250, 770) to (830, 1150) halves to the expected pixels.
    parent = &engine.scene().CreateObject("panel", canvas);
    Apply(parent->AddComponent<RectTransform>(), c.parent);
    // A plain object between the panel and the element takes no part in the layout.
    parent = &engine.scene().CreateObject("group", parent);
  }
  RectTransform& rect =
      engine.scene().CreateObject("element", parent).AddComponent<RectTransform>();
  Apply(rect, c.layout);
  std::array<Vec2, 4> corners = rect.GetWorldCorners();
  // Clockwise from the bottom left: bottom-left, top-left, top-right, bottom-right.
  const Vec2 expected[4] = {c.low, {c.low.x, c.high.y}, c.high, {c.high.x, c.low.y}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3) << "corner " << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3) << "corner " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(At540x960, RectCorners, ::testing::ValuesIn(kCorners),
                         [](const ::testing::TestParamInfo<CornerCase>& info) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // and underscores, so new rows must keep to that.
                           return std::string(info.param.name);
                         });

// Runs without a parameter, so GetParam must not be called here although the fixture is a
// parameterised one.
TEST_F(RectCorners, CanvasCoversTheScreenInCanvasUnits) {
  Canvas* layout = canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(layout->ScaleFactor(), 0.5f);
  Rect rect = canvas->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_EQ(rect.min, (Vec2{0, 0}));
  EXPECT_EQ(rect.size, (Vec2{1080, 1920}));
  // A wider screen keeps the reference height and shows more width.
  engine.screen().width = 1200;
  engine.screen().height = 1920;
  EXPECT_FLOAT_EQ(layout->ScaleFactor(), 1);
  EXPECT_EQ(layout->CanvasRect().size, (Vec2{1200, 1920}));
  // A minimised window reports no size; the layout stays finite.
  engine.screen().width = 0;
  engine.screen().height = 0;
  EXPECT_EQ(layout->CanvasRect().size, Canvas::kReferenceResolution);
}

TEST_F(RectCorners, SetSizeKeepsTheAnchors) {
  RectTransform& rect =
      engine.scene().CreateObject("element", canvas).AddComponent<RectTransform>();
  Apply(rect, {{0, 0}, {1, 0}, {0.5f, 0}, {}, {-80, 100}});
  // The anchors still span the 1080 units of the canvas, so a width of 500 needs a sizeDelta.x of
  // 500 - 1080 = -580.
  rect.SetSize({500, 300});
  EXPECT_EQ(rect.CanvasRect().size, (Vec2{500, 300}));
  EXPECT_EQ(rect.anchorMax, (Vec2{1, 0}));
  rect.Stretch();
  EXPECT_EQ(rect.CanvasRect().size, (Vec2{1080, 1920}));
}

}  // namespace
}  // namespace engine
