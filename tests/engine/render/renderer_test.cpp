#include "engine/render/renderer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/render/light_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "render_fixture.hpp"

namespace render_test {
namespace {

using RendererTest = RenderFixture;

TEST_F(RendererTest, SpriteCoversItsAreaAndBackgroundShowsElsewhere) {
  AddSprite({0, 0, 0}, {1, 1}, {1, 0, 0, 1});
  Draw();
  EXPECT_EQ(renderer_->frame().width, 540);
  EXPECT_EQ(renderer_->frame().height, 960);
  EXPECT_EQ(WorldPixel({0, 0}), (Rgb{255, 0, 0}));
  // The unit square ends at 0.5, so 0.45 is inside on both axes and the 0.55 points below are just
  // outside.
  EXPECT_EQ(WorldPixel({0.45f, -0.45f}), (Rgb{255, 0, 0}));
  EXPECT_EQ(WorldPixel({0.55f, 0}), kBackground);
  EXPECT_EQ(WorldPixel({0, 0.55f}), kBackground);
  EXPECT_EQ(PixelAt(5, 5), kBackground);
}

TEST_F(RendererTest, PivotRotationAndScalePlaceTheSprite) {
  // A 2 × 0.5 bar with its pivot at the left end, turned a quarter to stand upward.
  engine::SpriteRenderer& bar = AddSprite({1, 1, 0}, {2, 0.5f}, {0, 1, 0, 1});
  // Turned about its left end at (1, 1), the bar covers x 0.75 to 1.25 and y 1 to 3. With the
  // pivot in the middle it would reach below y = 1.
  bar.sprite.pivot = {0, 0.5f};
  bar.gameObject().SetRotation(90);
  Draw();
  EXPECT_EQ(WorldPixel({1, 1.1f}), (Rgb{0, 255, 0}));
  EXPECT_EQ(WorldPixel({1, 2.9f}), (Rgb{0, 255, 0}));
  EXPECT_EQ(WorldPixel({1.2f, 2}), (Rgb{0, 255, 0}));
  EXPECT_EQ(WorldPixel({1, 0.9f}), kBackground);
  EXPECT_EQ(WorldPixel({1.3f, 2}), kBackground);
  EXPECT_EQ(WorldPixel({2.5f, 1}), kBackground);
}

TEST_F(RendererTest, SortingOrderThenFartherDepthThenCreationOrder) {
  struct Case {
    const char* what;
    int orderA;
    float zA;
    int orderB;
    float zB;
    bool aOnTop;
  };
  const Case cases[] = {
      {"higher order on top though made first", 2, 0, 1, 0, true},
      {"lower order below though made last", 0, 0, 1, 0, false},
      {"same order: nearer (smaller z) on top", 0, -1, 0, 1, true},
      {"same order: farther drawn first", 0, 3, 0, 0, false},
      {"same order and depth: later made on top", 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine& e = engine_;
    for (const auto& root : scene().roots()) {
      if (root->name() == "sprite") scene().Destroy(*root);
    }
    // A frame runs before the new pair is made, so the sprites of the previous case are gone from
    // the pixel being tested.
    e.Frame(1.0 / 60);
    // The red sprite A is made first in each case, so when order and depth are equal the green B
    // must win by creation order.
    AddSprite({0, 0, c.zA}, {1, 1}, {1, 0, 0, 1}, c.orderA);
    AddSprite({0, 0, c.zB}, {1, 1}, {0, 1, 0, 1}, c.orderB);
    Draw();
    EXPECT_EQ(WorldPixel({0, 0}), c.aOnTop ? (Rgb{255, 0, 0}) : (Rgb{0, 255, 0}));
  }
}

TEST_F(RendererTest, TintAlphaAndAdditiveBlending) {
  struct Case {
    const char* what;
    Color picture;
    Color tint;
    engine::BlendMode blend;
    Rgb expected;
  };
  // Expected values start from (0, 0, 255). Green at alpha 0.25 gives 0.25 × 255 = 64 green and
  // leaves 191 blue; additive red at alpha 0.5 adds 128 and leaves the blue at 255.
  const Case cases[] = {
      {"tint multiplies", {1, 1, 1, 1}, {1, 0.5f, 0, 1}, engine::BlendMode::kAlpha, {255, 128, 0}},
      {"tint alpha blends over the background",
       {1, 1, 1, 1},
       {1, 0, 0, 0.5f},
       engine::BlendMode::kAlpha,
       {128, 0, 127}},
      {"picture alpha blends",
       {0, 1, 0, 0.25f},
       {1, 1, 1, 1},
       engine::BlendMode::kAlpha,
       {0, 64, 191}},
      {"additive adds", {1, 0, 0, 1}, {1, 1, 1, 0.5f}, engine::BlendMode::kAdditive, {128, 0, 255}},
      {"invisible draws nothing",
       {1, 1, 1, 1},
       {1, 1, 1, 0},
       engine::BlendMode::kAlpha,
       kBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SpriteRenderer& sprite = AddSprite({0, 0, 0}, {1, 1}, c.picture);
    sprite.color = c.tint;
    sprite.blend = c.blend;
    Draw();
    EXPECT_TRUE(Near(WorldPixel({0, 0}), c.expected, 2)) << WorldPixel({0, 0});
    // The next case blends over whatever is there, so this sprite must be gone and the plain
    // background back.
    scene().Destroy(sprite.gameObject());
    Draw();
  }
}

TEST_F(RendererTest, SharedEdgesLeaveNoSeamAndNoOverlap) {
  // Two half-transparent white squares meet at x = 0.3 (not on a pixel boundary): each pixel
  // on the row is covered exactly once.
  AddSprite({-0.2f, 0, 0}, {1, 1}, {1, 1, 1, 1}).color.a = 0.5f;
  AddSprite({0.8f, 0, 0}, {1, 1}, {1, 1, 1, 1}).color.a = 0.5f;
  Draw();
  Vec3 from = camera_->WorldToScreenPoint({-0.6f, 0, 0});
  Vec3 to = camera_->WorldToScreenPoint({1.2f, 0, 0});
  // The squares meet at pixel 298.8. A gap there would show as (0, 0, 255) and a pixel drawn twice
  // as about (191, 191, 255), both outside the tolerance.
  for (int x = int(from.x); x < int(to.x); ++x) {
    EXPECT_TRUE(Near(PixelAt(x, 480), {128, 128, 255}, 2)) << x << ": " << PixelAt(x, 480);
  }
}

TEST_F(RendererTest, SameSceneGivesTheSameFrame) {
  for (int i = 0; i < 20; ++i) {
    // Overlapping, turned and partly transparent sprites, so a change in drawing order or edge
    // coverage would alter some pixel.
    engine::SpriteRenderer& s =
        AddSprite({i * 0.3f - 3, i * 0.2f - 2, 0}, {0.7f, 0.4f}, {0.3f, 0.6f, 0.9f, 0.8f});
    s.gameObject().SetRotation(i * 17.0f);
  }
  Draw();
  // A copy, since the next Draw renders into the renderer's frame again.
  engine::Bitmap first = renderer_->frame();
  Draw();
  EXPECT_EQ(first.rgba, renderer_->frame().rgba);
}

TEST_F(RendererTest, GlobalLightDarkensLitSpritesOnly) {
  engine::GameObject& light = scene().CreateObject("global-scene-light");
  auto& global = light.AddComponent<engine::Light2D>();
  global.type = engine::Light2D::Type::kGlobal;
  global.intensity = 0.3f;
  AddSprite({-1, 0, 0}, {1, 1}, {1, 1, 1, 1});
  AddSprite({1, 0, 0}, {1, 1}, {1, 1, 1, 1}).lit = false;
  Draw();
  // White at intensity 0.3 gives 0.3 × 255, about 77.
  EXPECT_TRUE(Near(WorldPixel({-1, 0}), {77, 77, 77}, 2)) << WorldPixel({-1, 0});
  EXPECT_EQ(WorldPixel({1, 0}), (Rgb{255, 255, 255}));
  EXPECT_TRUE(Near(WorldPixel({0, 3}), {0, 0, 77}, 1));  // the background colour is lit too

  global.SetEnabled(false);
  Draw();
  // With no global light left the sprite returns to full brightness, not to black.
  EXPECT_EQ(WorldPixel({-1, 0}), (Rgb{255, 255, 255}));
}

TEST_F(RendererTest, PointLightBrightensInsideItsRadiusOnly) {
  auto& global = scene().CreateObject("global").AddComponent<engine::Light2D>();
  global.type = engine::Light2D::Type::kGlobal;
  global.intensity = 0.3f;
  engine::GameObject& glow = scene().CreateObject("glow");
  glow.SetPosition({0, 0, 0});
  auto& point = glow.AddComponent<engine::Light2D>();
  point.type = engine::Light2D::Type::kPoint;
  point.color = {1, 0.5f, 0.5f, 1};
  point.pointLightInnerRadius = 0.5f;
  point.pointLightOuterRadius = 1.5f;
  AddSprite({0, 0, 0}, {6, 6}, {1, 1, 1, 1});
  Draw();
  // The lights add up: red is 0.3 + 1, capped at 255, and green and blue are 0.3 + 0.5 = 0.8,
  // which is 204.
  EXPECT_TRUE(
      Near(WorldPixel({0.3f, 0}), {255, 204, 204}, 2));  // full light inside the inner radius
  Rgb between = WorldPixel({1.0f, 0});
  // Halfway between the radii of 0.5 and 1.5 the light has partly faded, so red lies between the
  // global level of 77 and the full 255. The bounds leave the shape of the falloff open.
  EXPECT_GT(between.r, 100);
  EXPECT_LT(between.r, 250);
  EXPECT_TRUE(Near(WorldPixel({1.6f, 0}), {77, 77, 77}, 2));  // only the global light outside
  EXPECT_TRUE(Near(WorldPixel({0, -2.5f}), {77, 77, 77}, 2));
  EXPECT_EQ(renderer_->stats().pointLights, 1);
}

TEST_F(RendererTest, WithoutGlobalLightPointLightsChangeNothing) {
  auto& point = scene().CreateObject("lamp").AddComponent<engine::Light2D>();
  point.type = engine::Light2D::Type::kPoint;
  point.pointLightOuterRadius = 2;
  AddSprite({0, 0, 0}, {4, 4}, {0.5f, 0.5f, 0.5f, 1});
  Draw();
  // 0.5 × 255 rounds to 128, the unlit picture colour, both at the lamp's centre and farther out.
  EXPECT_EQ(WorldPixel({0, 0}), (Rgb{128, 128, 128}));
  EXPECT_EQ(WorldPixel({1.5f, 1.5f}), (Rgb{128, 128, 128}));
}

TEST_F(RendererTest, SceneWithoutCameraDrawsOverBlack) {
  // From here camera_ points to a destroyed component, so the checks below read fixed pixels
  // instead of calling WorldPixel.
  scene().Destroy(camera_->gameObject());
  Draw();
  AddSprite({0, 0, 0}, {1, 1}, {1, 0, 0, 1});
  Draw();
  // Without a camera the world origin still falls on the middle of the screen.
  EXPECT_EQ(PixelAt(270, 480), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAt(10, 10), (Rgb{0, 0, 0}));
}

TEST_F(RendererTest, InAWideWindowOnlyTheBackgroundReachesTheEdgeColumns) {
  // The sides of a wide window continue the frame's edge columns, so a picture crossing the
  // field's edge must not reach them; inside the field it is drawn as ever.
  AddSprite({0, 0, 5}, {20, 20}, {0, 0.5f, 0, 1}, -100);  // the field's background
  AddSprite({-2.8f, 0, 0}, {1, 1}, {1, 0, 0, 1});         // across the left edge
  AddSprite({2.8f, 2, 0}, {1, 1}, {1, 1, 0, 1});          // across the right edge
  for (int outer : {540, 1200}) {
    engine_.screen().outerWidth = outer;
    Draw();
    const bool wide = outer > 540;
    // The two columns at each edge (a window's filtering reads the second too).
    for (int x : {0, 1, 538, 539}) {
      const int y = x < 2 ? 480 : 288;
      const Rgb drawn = x < 2 ? Rgb{255, 0, 0} : Rgb{255, 255, 0};
      EXPECT_EQ(PixelAt(x, y), wide ? (Rgb{0, 128, 0}) : drawn) << outer << ", column " << x;
    }
    EXPECT_EQ(PixelAt(2, 480), (Rgb{255, 0, 0})) << outer << ": inside, drawn";
    EXPECT_EQ(PixelAt(537, 288), (Rgb{255, 255, 0})) << outer;
  }
}

TEST_F(RendererTest, ScreenshotWritesPngOfTheScreenSize) {
  // The next Draw must pick up the new size, or the file would have the old one.
  engine_.screen().width = 300;
  engine_.screen().height = 400;
  Draw();
  std::string path = ::testing::TempDir() + "render-shot.png";
  ASSERT_TRUE(renderer_->Screenshot(path));
  std::ifstream in(path, std::ios::binary);
  // The signature, the first chunk's length and its type take 16 bytes, so the width starts at
  // byte 16 and the height at byte 20.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // Fails if the file had fewer than 24 bytes, before stale zeros are compared.
  ASSERT_TRUE(in);
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  // Joins four bytes, most significant first: 00 00 01 2C is 300.
  auto word = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(word(16), 300);
  EXPECT_EQ(word(20), 400);
  std::remove(path.c_str());
  // A path that cannot be opened is reported by the return value.
  EXPECT_FALSE(renderer_->Screenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

using FrameFillTest = RenderFixture;

// A first picture that covers the whole frame with one opaque colour stands in for the clear to
// the camera's background; one that leaves a pixel uncovered, or shows it through, does not.
TEST_F(FrameFillTest, OnlyAFrameCoveringOpaquePlainPictureReplacesTheBackground) {
  struct Case {
    const char* what;
    float right;  // world units: where the picture ends; the view's right edge is at 2.8125
    float alpha;
    Rgb first, last;  // the first and the last column
  };
  // A pixel is 1/96 of a unit, so the second picture ends exactly one column before the edge and
  // leaves column 539 to the background. The third covers everything but lets half of the blue
  // through.
  const Case cases[] = {
      {"covers all", 3, 1, {255, 0, 0}, {255, 0, 0}},
      {"a column short", 2.8125f - 1.0f / 96, 1, {255, 0, 0}, kBackground},
      {"see-through", 3, 0.5f, {128, 0, 128}, {128, 0, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Beyond the view's left edge at -2.8125, so column 0 is covered in each case and only the
    // right end varies.
    const float left = -3;
    // Centre and width follow from the two ends: -3 and 3 give centre 0 and width 6. A height of
    // 20 exceeds the view's 10.
    engine::SpriteRenderer& sprite =
        AddSprite({(left + c.right) / 2, 0, 0}, {c.right - left, 20}, {1, 0, 0, c.alpha}, -100);
    Draw();
    EXPECT_TRUE(Near(PixelAt(0, 480), c.first, 1)) << PixelAt(0, 480);
    // Column 538 is the last one covered by the short picture, so it must match the first column
    // while 539 may differ.
    EXPECT_TRUE(Near(PixelAt(538, 480), c.first, 1)) << PixelAt(538, 480);
    EXPECT_TRUE(Near(PixelAt(539, 480), c.last, 1)) << PixelAt(539, 480);
    scene().Destroy(sprite.gameObject());
    Draw();
  }
}

// Frames drawn one after another while the scene changes look exactly like a frame drawn whole
// by a new renderer: what a frame keeps of the last (the world where nothing changed, the user
// interface where neither it nor the world under it changed, shared texture rows, the light per
// pixel) never shows where something did change: pictures that come, go, move or change colour,
// a row that slides, particles drifting under the bricks, a trail, a moving lamp, a label whose
// text changes.
class FreshFrameTest : public RenderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  /// The scene: a background, a wall of bricks, a ball with a trail, particles behind the
  /// bricks, a canvas with a panel and a counter; `lit` adds a dim global light, a lamp and an
  /// unlit glow that brings the light pass forward.
  void Build(bool lit) {
    AddSprite({0, 0, 5}, {20, 20}, {0.9f, 0.8f, 0.6f, 1}, -100);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 8; ++column) {
        bricks_.push_back(&AddSprite({column * 0.6f - 2.1f, 3 - row * 0.33f, 0}, {0.55f, 0.3f},
                                     {0.2f + 0.1f * column, 0.5f, 0.9f - 0.2f * row, 1}));
      }
    }
    ball_ = &AddSprite({0, -2, 0}, {0.3f, 0.3f}, {1, 1, 1, 0.7f}, 10);
    auto& trail = ball_->gameObject().AddComponent<engine::TrailRenderer>();
    trail.time = 0.3f;
    trail.startWidth = 0.15f;
    trail.startColor = {1, 0.5f, 0.2f, 0.6f};
    trail.endColor = {1, 0.5f, 0.2f, 0};
    trail.sortingOrder = 9;
    engine::GameObject& drift = scene().CreateObject("drift");
    drift.SetPosition({0, 2.5f, 1});
    auto& particles = drift.AddComponent<engine::ParticleSystem>();
    particles.shape = engine::ParticleSystem::Shape::kBox;
    particles.shapeSize = {5, 2};
    particles.rateOverTime = 40;
    particles.startSpeedMin = 0.2f;
    particles.startSpeedMax = 0.9f;
    particles.startSizeMin = 0.2f;
    particles.startSizeMax = 0.5f;
    particles.startRotationMax = 360;
    particles.sortingOrder = -50;
    particles.lit = !lit;
    if (lit) {
      auto& global = scene().CreateObject("global").AddComponent<engine::Light2D>();
      global.type = engine::Light2D::Type::kGlobal;
      global.intensity = 0.4f;
      lamp_ = &scene().CreateObject("lamp").AddComponent<engine::Light2D>();
      lamp_->pointLightOuterRadius = 2.5f;
      AddSprite({1, 1, 0}, {1, 1}, {1, 0.8f, 0.2f, 0.5f}, 5).lit = false;
    }
    engine::GameObject& canvas = scene().CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = scene().CreateObject("panel", &canvas);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {500, 300};
    panel.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.2f, 0.5f};
    counter_ = &panel.AddComponent<engine::TextLabel>();
    counter_->fontSize = 90;
  }

  /// Changes the scene as frame `frame` of a round would.
  void Play(int frame) {
    ball_->gameObject().SetPosition({-1.5f + frame * 0.27f, -2 + frame * 0.4f, 0});
    if (lamp_) lamp_->gameObject().SetPosition({-2 + frame * 0.3f, 1, 0});
    bricks_[std::size_t(frame) * 2]->color = {1, 1, 1, 0.4f};            // a brick lights up
    bricks_[std::size_t(frame) * 2 + 1]->gameObject().SetActive(false);  // one breaks
    if (frame % 3 == 0) {                                                // a row slides
      for (int column = 0; column < 8; ++column) {
        engine::GameObject& brick = bricks_[std::size_t(24 + column)]->gameObject();
        brick.SetPosition(brick.position() + Vec3{0.13f, 0, 0});
      }
    }
    if (frame % 2 == 0) counter_->text = std::to_string(frame * 7) + "/64";
  }

  std::vector<engine::SpriteRenderer*> bricks_;
  engine::SpriteRenderer* ball_ = nullptr;
  engine::Light2D* lamp_ = nullptr;
  engine::TextLabel* counter_ = nullptr;
};

TEST_P(FreshFrameTest, EveryFrameLooksLikeAFreshDrawOfTheSameScene) {
  Build(GetParam());
  constexpr int kWhole = 540 * 960;
  int kept = 0;
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    Play(frame);
    Draw();
    engine::Renderer fresh;
    fresh.SetIncremental(false);
    fresh.Draw(engine_);
    ASSERT_EQ(renderer_->frame().rgba, fresh.frame().rgba);
    if (renderer_->stats().changedPixels < kWhole) ++kept;
  }
  // Most frames kept what did not change (or this showed nothing).
  EXPECT_GE(kept, 10);
}

// A frame like the last changes nothing, and one where a sprite moved changes only where it was
// and is.
TEST_F(RendererTest, OnlyWhatChangedIsDrawnAgain) {
  AddSprite({0, 0, 5}, {20, 20}, {0.9f, 0.8f, 0.6f, 1}, -100);
  engine::SpriteRenderer& sprite = AddSprite({0, 0, 0}, {0.5f, 0.5f}, {1, 0, 0, 1});
  Draw();
  EXPECT_FALSE(renderer_->changed().empty()) << "the first frame is new";
  Draw();
  EXPECT_TRUE(renderer_->changed().empty());
  sprite.gameObject().SetPosition({1, 0, 0});
  Draw();
  int changed = 0;
  for (const auto& box : renderer_->changed()) changed += box.area();
  // 48 × 48 pixels where it was and where it is, and the tiles around them.
  EXPECT_GE(changed, 2 * 48 * 48);
  EXPECT_LT(changed, 4 * 64 * 64);
}

// A renderer drawing into a target that keeps its bytes blue first (as a window's surface may)
// makes the same pictures, byte for byte but for the order of red and blue.
TEST_P(FreshFrameTest, ATargetWithBlueFirstGetsTheSamePicture) {
  Build(GetParam());
  std::vector<std::uint8_t> surface(std::size_t(600) * 4 * 960);
  engine::PixelTarget output{surface.data() + 8, 540, 960, 600 * 4, true};
  renderer_->SetOutput(output);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    Play(frame);
    Draw();
    ASSERT_TRUE(renderer_->drewIntoOutput());
    engine::Renderer fresh;
    fresh.SetIncremental(false);
    fresh.Draw(engine_);
    const engine::Bitmap& want = fresh.frame();
    for (int y = 0; y < 960; ++y) {
      const std::uint8_t* row = output.row(y);
      for (int x = 0; x < 540; ++x) {
        const std::uint8_t* p = want.at(x, y);
        const std::uint8_t* q = row + x * 4;
        ASSERT_TRUE(p[0] == q[2] && p[1] == q[1] && p[2] == q[0]) << x << ", " << y;
      }
    }
    // Read back in a Bitmap's order.
    ASSERT_EQ(renderer_->frame().rgba, want.rgba);
  }
}

// Runs the test once without lights and once with them, since GetParam chooses whether they are
// added.
INSTANTIATE_TEST_SUITE_P(UnlitAndLit, FreshFrameTest, ::testing::Bool());

}  // namespace
}  // namespace render_test
