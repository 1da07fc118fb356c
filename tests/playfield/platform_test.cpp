/*
 * Plays the paddle in a real field: how it follows the pointer and the keys, when it catches
 * drops, and how long the name of a caught capsule stays up. The helpers only put input and
 * capsules in place; the paddle answers once frames run, so the checks come after Frames or
 * Seconds. Those advance real time, while timeScale sets how much game time passes in them, and
 * several tests depend on the difference: the paddle moves in game time, the name label counts in
 * real time.
 */
#include "playfield/platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/brick.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class PlatformTest : public testing_support::PlayFieldFixture {
 protected:
  void SetUp() override {
    OpenLevel({BrickAt(0, 1), BrickAt(2.2f, 3.45f)});
    // As after a launch.
    Paddle().GetComponent<Platform>()->SetActivePursuer(true);
  }

  float PaddleViewportX() {
    return engine::Camera::Main(engine_->scene())->WorldToViewportPoint(Paddle().position()).x;
  }
  /// The paddle's collider's left and right ends, world x.
  std::pair<float, float> PaddleEdges() {
    engine::ColliderOutline outline;
    Paddle().GetComponent<engine::Collider2D>()->WorldOutline(outline);
    float low = outline.points.at(0).x, high = low;
    for (engine::Vec2 point : outline.points) {
      low = std::min(low, point.x);
      high = std::max(high, point.x);
    }
    return {low, high};
  }
  // The pursuer's own measure, as a fraction of the screen width: a paddle 1.4 units wide on a
  // view of 5.6 gives 0.125.
  float PaddleHalfWidth() {
    return PlatformPointerPursuer::HalfWidthInViewport(Paddle(),
                                                       *engine::Camera::Main(engine_->scene()));
  }
  // Aims at half the screen's height, clear of the header, where the pointer would be ignored.
  void PointAt(float viewportX) {
    const engine::Camera* camera = engine::Camera::Main(engine_->scene());
    engine::Vec3 world = camera->ViewportToWorldPoint({viewportX, 0.5f, 0});
    PointerMove(world.xy());
  }
  /// A capsule showing `sprite` placed on the paddle.
  void CapsuleOnPaddle(const std::string& sprite) {
    engine::GameObject& capsule = engine_->scene().CreateObject("capsule");
    // It has the tag but no PowerUp component, so catching it shows a name and starts no effect.
    capsule.SetTag("PowerUp");
    capsule.SetPosition(Paddle().position());
    const engine::SpriteAtlas* atlas = engine_->resources().Atlas("powerups");
    capsule.AddComponent<engine::SpriteRenderer>().sprite = atlas->GetSprite(sprite);
    capsule.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    auto& trigger = capsule.AddComponent<engine::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {0.3f, 0.2f};
  }
  engine::GameObject& NameLabel() { return *Paddle().GetComponent<Platform>()->powerUpName.Get(); }
};

TEST_F(PlatformTest, ThePointersBandSpansThePaddlesWholeReach) {
  // The pointer counts from 18 % to 80 % of the width; at either end of that band the paddle's
  // edge touches the wall, so a ball running down a wall can be met.
  const float half = PaddleHalfWidth();
  // The band is stretched over the paddle's reach: 0.49 is the middle of 0.18 to 0.8 and so puts
  // the paddle at 0.5.
  const std::pair<float, float> cases[] = {
      {0, half}, {0.18f, half}, {1, 1 - half}, {0.8f, 1 - half}, {0.49f, 0.5f}};
  for (auto [pointer, rest] : cases) {
    PointAt(pointer);
    Seconds(0.5);
    EXPECT_NEAR(PaddleViewportX(), rest, 1e-3) << "pointer at " << pointer;
    EXPECT_NEAR(Paddle().position().y, -3.3f, 1e-3);
  }
  EXPECT_GT(half, 0.1f) << "the paddle is 1.4 units of the 5.6 the screen shows";
}

TEST_F(PlatformTest, ThePaddlesEdgeReachesEachWall) {
  // By the pointer and by the keys, on a portrait phone, a square window and a narrow phone.
  const engine::Vec2 screens[] = {{540, 960}, {360, 640}, {360, 800}, {1080, 1080}};
  for (engine::Vec2 size : screens) {
    engine_->screen().Fit(int(size.x), int(size.y));
    Frames(2);
    const engine::Camera* camera = engine::Camera::Main(engine_->scene());
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
    const float right = camera->ViewportToWorldPoint({1, 0, 0}).x;
    // 0.02 and, below, 0.98 lie outside the pointer's band, so the paddle is sent all the way to
    // the wall.
    PointAt(0.02f);
    Seconds(0.6);
    EXPECT_NEAR(PaddleEdges().first, left, 0.01f) << size.x << "x" << size.y << ", pointer";
    PointAt(0.98f);
    Seconds(0.6);
    EXPECT_NEAR(PaddleEdges().second, right, 0.01f) << size.x << "x" << size.y << ", pointer";
    // The pointer still rests at 0.98. Left must take the paddle away from it, and the two frames
    // after the key is let go check that the resting pointer does not pull it back.
    for (const char* key : {"Left", "Right"}) {
      input().Feed(engine::InputEvent::KeyDown(key));
      Seconds(0.6);
      input().Feed(engine::InputEvent::KeyUp(key));
      Frames(2);
      float edge = key[0] == 'L' ? PaddleEdges().first : PaddleEdges().second;
      EXPECT_NEAR(edge, key[0] == 'L' ? left : right, 0.01f) << size.x << "x" << size.y << key;
    }
  }
}

TEST_F(PlatformTest, MovesAtTwentyUnitsPerSecondOfGameTime) {
  PointAt(0);
  Seconds(0.5);
  float start = Paddle().position().x;
  PointAt(1);
  // The run of 2 units here and 1 below fits in the paddle's reach of about 4.2 units, so the wall
  // cuts neither short.
  Frames(6);  // 0.1 s
  EXPECT_NEAR(Paddle().position().x - start, 2.0f, 0.02f);

  engine_->time().timeScale = 0.5f;
  float half = Paddle().position().x;
  Frames(6);
  EXPECT_NEAR(Paddle().position().x - half, 1.0f, 0.02f) << "slower in slower time";

  engine_->time().timeScale = 0;
  float paused = Paddle().position().x;
  PointAt(0);
  Frames(10);
  EXPECT_FLOAT_EQ(Paddle().position().x, paused) << "paused, the paddle stays";
}

TEST_F(PlatformTest, IgnoresThePointerOverTheHeader) {
  PointAt(0.5f);
  Seconds(0.5);
  float before = Paddle().position().x;
  // x = -2.5 lies left of the pointer's band, so a paddle that followed would leave the centre for
  // the left wall.
  PointerMove({-2.5f, 4.6f});  // over the header panel
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Paddle().position().x, before);
}

TEST_F(PlatformTest, CatchesDropsOnlyWhileItsColliderIsOn) {
  Platform& platform = *Paddle().GetComponent<Platform>();
  PointAt(0.5f);
  Seconds(0.5);
  // One call switches both the paddle's collider and the pursuer on its parent.
  platform.SetActivePursuer(false);
  EXPECT_FALSE(Paddle().GetComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(Paddle().parent()->GetComponent<PlatformPointerPursuer>()->enabled());

  // The brick at (0, 1) lets its drop fall straight onto the paddle at x = 0.
  engine_->scene().FindWithTag("NormalBrick")->GetComponent<Brick>()->BreakBrick();
  Seconds(4);
  EXPECT_EQ(SceneValues::dropsPickedUp, 0);
  EXPECT_TRUE(engine_->scene().FindAllWithTag("BrickDrop").empty()) << "it fell to the floor";

  platform.SetActivePursuer(true);
  // The level's bricks are found in the order they were listed, so the last is the one at x = 2.2.
  engine_->scene().FindAllWithTag("NormalBrick").back()->GetComponent<Brick>()->BreakBrick();
  // Only x matters here. The paddle is sent after the break and has to arrive while the drop is
  // still falling.
  PointAt(engine::Camera::Main(engine_->scene())->WorldToViewportPoint({2.2f, 0, 0}).x);
  Seconds(4);
  EXPECT_EQ(SceneValues::dropsPickedUp, 1);
  float pitch = platform.pickDropSound->pitch;
  EXPECT_GE(pitch, Platform::kPickPitchMin);
  EXPECT_LE(pitch, Platform::kPickPitchMax);
}

TEST_F(PlatformTest, ShowsTheCaughtCapsulesName) {
  struct Case {
    const char* sprite;
    const char* shown;
  };
  for (Case c : {Case{"fastforward", "Fast Forward"}, Case{"bomb", "Bomb"}, Case{"nothing", ""}}) {
    CapsuleOnPaddle(c.sprite);
    Frames(2);
    ASSERT_TRUE(NameLabel().activeSelf()) << c.sprite;
    EXPECT_EQ(NameLabel().GetComponentInChildren<engine::TextLabel>()->text, c.shown);
    // The capsule lies on the paddle all this time, so lasting contact must not renew the label.
    Seconds(2.1);
    EXPECT_FALSE(NameLabel().activeSelf()) << "the label goes after 2 s";
    engine_->scene().Destroy(*engine_->scene().Find("capsule"));
    Frames(1);
  }
}

TEST_F(PlatformTest, TheNameStaysWholeOnScreenBesideEitherWall) {
  for (float pointer : {0.0f, 1.0f}) {
    PointAt(pointer);
    Seconds(0.6);
    CapsuleOnPaddle("fastforward");
    Frames(2);
    ASSERT_TRUE(NameLabel().activeSelf());
    auto corners = NameLabel()
                       .FindChild(Platform::kNameBacking)
                       ->GetComponent<engine::RectTransform>()
                       ->GetWorldCorners();
    EXPECT_GE(corners[0].x, 0) << "pointer at " << pointer;
    EXPECT_LE(corners[2].x, float(engine_->screen().width)) << "pointer at " << pointer;
    engine_->time().timeScale = 1;  // the capsule here starts no effect; as after one ends
    Seconds(2.1);
    engine_->scene().Destroy(*engine_->scene().Find("capsule"));
    Frames(1);
  }
}

TEST_F(PlatformTest, TheNameGoesWhenAWindowComesOverTheField) {
  // Caught in fast forward, just before a game over puts the game in slow motion.
  engine_->time().timeScale = 5;
  CapsuleOnPaddle("fastforward");
  Frames(2);
  ASSERT_TRUE(NameLabel().activeSelf());
  engine_->time().timeScale = 0.05f;
  engine_->scene().Instantiate(engine_->resources().Template("ui/continue-window"));
  // Two frames are far less than the label's 2 s, so its time cannot have run out by itself.
  Frames(2);
  EXPECT_FALSE(NameLabel().activeSelf()) << "not left under the game-over window";
}

TEST_F(PlatformTest, TheNameKeepsItsTwoSecondsWhenTheTimeScaleChanges) {
  engine_->time().timeScale = 5;
  CapsuleOnPaddle("fastforward");
  Frames(2);
  engine_->time().timeScale = 0.05f;  // fast forward over, slow motion begun
  Seconds(1.5);
  EXPECT_TRUE(NameLabel().activeSelf());
  // By the end of this wait only about 0.27 s of game time has passed since the capsule was made:
  // 2 frames at scale 5 and 2.1 s at 0.05.
  Seconds(0.6);
  EXPECT_FALSE(NameLabel().activeSelf()) << "2 s of real time, not 10 s of game time";
}

TEST_F(PlatformTest, NameLabelKeepsRealTimeInSlowMotion) {
  engine_->time().timeScale = 0.05f;
  CapsuleOnPaddle("fireball");
  // At scale 0.05 a step of 0.02 s takes 0.4 s of real time.
  Seconds(0.5);  // the physics step waits for 0.02 s of game time
  ASSERT_TRUE(NameLabel().activeSelf());
  // 20 is 1 / 0.05: the animator runs faster by as much as the game runs slower.
  EXPECT_FLOAT_EQ(NameLabel().GetComponent<engine::Animator>()->GetFloat("speed"), 20);
  // The label came up by about 0.4 s, so it is due to go near 2.4 s, just before this wait ends at
  // 2.5 s.
  Seconds(2);
  EXPECT_FALSE(NameLabel().activeSelf());
}

}  // namespace
}  // namespace brickfall
