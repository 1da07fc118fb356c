#include "autoplay/autoplayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "autoplay/ball_path.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_handler.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

using engine::GameObject;
using engine::Vec2;

/// A stand-in aiming control: launches its ball at 4 units/s from the control toward the
/// pointer when released, if the pointer is above it. It can be told to miss presses.
class TestRouter : public engine::Component, public engine::PointerHandler {
 public:
  // Set by Open; a launch uses it without a null check.
  GameObject* ball = nullptr;
  int presses = 0;
  int releases = 0;
  // How many of the coming presses are counted but not taken.
  int pressesToIgnore = 0;
  // True from a taken press until its release, so the release after an ignored press launches
  // nothing.
  bool touching = false;

  void OnPointerPressed() override {
    ++presses;
    if (pressesToIgnore > 0) {
      --pressesToIgnore;
      return;
    }
    touching = true;
  }
  void OnPointerReleased() override {
    ++releases;
    if (!touching) return;
    touching = false;
    auto* input = engine().GetSystem<engine::Input>();
    Vec2 screen = input->pointerPosition();
    Vec2 world = engine::Camera::Main(scene())->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    Vec2 from = gameObject().position().xy();
    // A pointer level with the control or below it launches nothing. The control stays active, so
    // a new press can aim again.
    if (world.y <= from.y) return;
    // Only the direction comes from the pointer, not the distance: a pointer 3 right and 4 up
    // gives (0.6, 0.8) * 4 = (2.4, 3.2).
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity((world - from).Normalized() * 4);
    // The ball waits with its collider off; from here on it can bounce.
    ball->GetComponent<engine::Collider2D>()->SetEnabled(true);
    // An inactive router is the sign of a launch that the tests look for.
    gameObject().SetActive(false);
  }
};

/// A stand-in for the paddle's pursuit: the paddle follows the pointer's x, the pointer's band
/// spread over the paddle's whole reach as in the game.
class TestPursuer : public engine::Component {
 public:
  void OnUpdate() override {
    auto* input = engine().GetSystem<engine::Input>();
    auto* camera = engine::Camera::Main(scene());
    float pointer = camera->ScreenToViewportPoint({input->pointerPosition().x, 0, 0}).x;
    float half = PlatformPointerPursuer::HalfWidthInViewport(gameObject(), *camera);
    // Uses the game's own mapping, so the player is tested against the same relation of pointer
    // and paddle as in play.
    float paddle = PlatformPointerPursuer::PaddleViewportX(pointer, half);
    engine::Vec3 at = gameObject().position();
    float goal = camera->ViewportToWorldPoint({paddle, 0, 0}).x;
    float step = 20 * engine().time().deltaTime;
    // Limits the paddle to 20 units/s without overshooting: with a step of 1, a goal 0.2 away is
    // reached exactly and one 3 away brings it 1 nearer.
    at.x += std::clamp(goal - at.x, -step, step);
    gameObject().SetPosition(at);
  }
};

class AutoplayerTest : public testing_support::GameFixture {
 protected:
  AutoplayerTest() {
    player_ = &engine_->AddSystem(std::make_unique<Autoplayer>(3));
    auto& physics = engine_->AddSystem(std::make_unique<engine::PhysicsSystem>());
    // Without gravity the ball flies straight between bounces, so its path can be worked out
    // beforehand.
    physics.SetGravity({0, 0});
    input_ = &engine_->AddSystem(std::make_unique<engine::Input>(*engine_));
    // Gives Input the objects under a world point, which is how the router's box gets its presses.
    // The query holds a reference to the physics system, which the engine owns.
    input_->SetColliderQuery([&physics](Vec2 world) {
      std::vector<GameObject*> objects;
      for (engine::Collider2D* collider : physics.OverlapPoint(world)) {
        objects.push_back(&collider->gameObject());
      }
      return objects;
    });
  }

  /// Loads a play scene with camera, walls, paddle and a waiting ball; `extra` adds more.
  void Open(const std::function<void(engine::Scene&)>& extra = {}) {
    // The builder keeps its own copy of `extra` and runs during LoadSceneNow below, so the
    // fixture's pointers are set once Open returns.
    engine_->resources().RegisterScene("LevelRoom", [this, extra](engine::Scene& scene) {
      GameObject& eye = scene.CreateObject("main-camera");
      eye.SetTag("MainCamera");
      eye.SetLocalPosition({0, 0, -10});
      eye.AddComponent<engine::Camera>();
      // The walls are 1 thick, so their inner faces are at x = -2.8125 and 2.8125 and the top
      // one's at y = 3.9. There is no floor: a missed ball falls out of the field.
      Wall(scene, {-3.3125f, 0}, {1, 20});
      Wall(scene, {3.3125f, 0}, {1, 20});
      Wall(scene, {0, 4.4f}, {20, 1});

      GameObject& paddle = scene.CreateObject("platform");
      paddle.SetTag("Platform");
      paddle.SetLocalPosition({0, -3.3f, 1});
      // 0.9 wide with cut upper corners; the flat top is at y = -3.3 + 0.08 = -3.22.
      paddle.AddComponent<engine::PolygonCollider2D>().points = {{-0.45f, -0.08f}, {0.45f, -0.08f},
                                                                 {0.45f, 0.04f},   {0.3f, 0.08f},
                                                                 {-0.3f, 0.08f},   {-0.45f, 0.04f}};
      paddle.AddComponent<TestPursuer>();

      GameObject& ball = scene.CreateObject("ball");
      ball.SetTag("Ball");
      ball.SetLocalPosition({-0.032f, -2.364f, 1});
      auto& body = ball.AddComponent<engine::Rigidbody2D>();
      body.gravityScale = 0;
      auto& circle = ball.AddComponent<engine::CircleCollider2D>();
      circle.radius = 0.05f;
      // Full bounce without friction, as on the walls, keeps the ball's speed through a bounce.
      circle.bounciness = 1;
      circle.friction = 0;
      circle.SetEnabled(false);
      GameObject& router = scene.CreateObject("router", &ball);
      auto& control = router.AddComponent<engine::BoxCollider2D>();
      control.size = {0.6f, 0.6f};
      // A trigger can be found under the pointer without pushing anything away.
      control.isTrigger = true;
      router.AddComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
      router_ = &router.AddComponent<TestRouter>();
      router_->ball = &ball;
      ball_ = &ball;
      paddle_ = &paddle;
      if (extra) extra(scene);
    });
    engine_->LoadSceneNow("LevelRoom");
  }

  static void Wall(engine::Scene& scene, Vec2 at, Vec2 size) {
    GameObject& wall = scene.CreateObject("wall");
    wall.SetLocalPosition({at.x, at.y, 1});
    auto& box = wall.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.bounciness = 1;
    box.friction = 0;
  }

  // The tag tells breakable bricks from blocks; the shape is the same 0.24 square for both.
  static GameObject& Brick(engine::Scene& scene, Vec2 at, const char* tag = "NormalBrick") {
    GameObject& brick = scene.CreateObject("brick");
    brick.SetTag(tag);
    brick.SetLocalPosition({at.x, at.y, 1});
    brick.AddComponent<engine::BoxCollider2D>().size = {0.24f, 0.24f};
    return brick;
  }

  Vec2 PointerWorld() const {
    Vec2 screen = player_->pointer();
    return engine::Camera::Main(engine_->scene())->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  }

  Autoplayer* player_ = nullptr;
  engine::Input* input_ = nullptr;
  TestRouter* router_ = nullptr;
  GameObject* ball_ = nullptr;
  GameObject* paddle_ = nullptr;
};

TEST_F(AutoplayerTest, PressesTheControlDragsTowardABrickAndReleases) {
  Open([](engine::Scene& scene) {
    Brick(scene, {0.3f, 2.5f});
    // Blocks in front of everything else the ball could reach straight away, but for a gap.
    for (float x = -2.6f; x < 2.7f; x += 0.24f) {
      // The blocks stand edge to edge, as the step equals their width. Those from x = -0.2 to 0.76
      // are left out, which opens a gap from -0.32 to 0.88 below the brick.
      if (x < -0.3f || x > 0.9f) Brick(scene, {x, 1.2f}, "UnbreakableBrick");
    }
  });
  Seconds(0.2);
  EXPECT_EQ(router_->presses, 0) << "a moment passes before the press";
  Seconds(0.2);
  EXPECT_EQ(router_->presses, 1);
  EXPECT_EQ(router_->releases, 0) << "the player weighs the directions, a few a frame";
  EXPECT_TRUE(player_->pointerHeld());
  Seconds(0.8);
  EXPECT_EQ(router_->releases, 1);
  EXPECT_FALSE(player_->pointerHeld());
  EXPECT_EQ(player_->releases(), 1);

  Vec2 velocity = ball_->GetComponent<engine::Rigidbody2D>()->velocity();
  ASSERT_GT(velocity.y, 0) << "launched upward";
  FieldView view;
  ASSERT_TRUE(view.Capture(engine_->scene()));
  view.CaptureBricks(engine_->scene(), 0.05f);
  // Follows the launched ball's direction from where it is now, among the bricks as they stand, to
  // see what it meets first. 0.05 is the ball's radius.
  PathHit hit =
      BallPath::Cast(ball_->position().xy(), velocity, -2.5f, view.BoundsFor(0.05f), view.bricks());
  // A negative index means that no brick was hit; it must be ruled out before it is used as an
  // index below.
  ASSERT_GE(hit.box, 0);
  EXPECT_TRUE(view.bricks()[std::size_t(hit.box)].breakable) << "aimed past the blocks";
}

TEST_F(AutoplayerTest, PressesAgainWhenAPressDidNotTake) {
  Open();
  // The first press is counted but not taken, so its release launches nothing and the player has
  // to notice and aim again: two presses, two releases, one launch.
  router_->pressesToIgnore = 1;
  Seconds(3);
  EXPECT_EQ(router_->presses, 2);
  EXPECT_EQ(player_->releases(), 2);
  EXPECT_FALSE(router_->gameObject().activeSelf()) << "the second aim launched";
}

TEST_F(AutoplayerTest, MeetsTheBallWhereItComesDownOffTheWall) {
  Open();
  Seconds(1);  // aimed and launched
  // Sent down toward the right wall instead: it bounces there before reaching the paddle.
  auto* body = ball_->GetComponent<engine::Rigidbody2D>();
  // The ball's centre turns back at x = 2.8125 - 0.05 = 2.7625, after about 0.39 s and near y =
  // 0.05. It comes down to the paddle near x = -1.5, far from where its first direction points.
  ball_->SetPosition({1.5f, 1, 1});
  body->SetVelocity(Vec2{3.2f, -2.4f});
  float halfWidth = 0.45f;
  bool met = false;
  for (int frame = 0; frame < 300 && !met; ++frame) {
    Frames(1);
    // At y = -3.15 the ball's lower edge is at -3.2, just above the paddle's top, so the paddle
    // must already be in place.
    if (ball_->position().y < -3.3f + 0.15f) {
      // Allows the ball's radius beyond the paddle's half width, as a touch with the ball's edge
      // still counts as meeting it.
      met = std::fabs(ball_->position().x - paddle_->position().x) <= halfWidth + 0.05f;
      ASSERT_TRUE(met) << "ball at " << ball_->position().x << ", paddle at "
                       << paddle_->position().x;
    }
  }
  // Fails if the ball never came down within the 300 frames, when the check in the loop was not
  // reached.
  EXPECT_TRUE(met);
  Seconds(0.2);
  EXPECT_GT(body->velocity().y, 0) << "bounced back up off the paddle";
}

TEST_F(AutoplayerTest, FetchesAFallingDropWhileTheBallIsFar) {
  GameObject* drop = nullptr;
  // The builder runs inside Open, so the local pointer is filled before it is used below.
  Open([&drop](engine::Scene& scene) {
    drop = &scene.CreateObject("drop");
    drop->SetTag("BrickDrop");
    drop->SetLocalPosition({1.4f, -1.5f, 1});
    auto& body = drop->AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    drop->AddComponent<engine::CircleCollider2D>().isTrigger = true;
  });
  // Lets the launch happen first; while the router waits, the player is still busy aiming.
  Seconds(1);
  // The ball climbs slowly far away; the drop falls at 2 units/s.
  ball_->SetPosition({-2, 0, 1});
  ball_->GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 3.87f});
  drop->SetPosition({1.4f, -1.5f, 1});
  drop->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -2});
  // In this time the drop falls 1 unit to y = -2.5, still above the paddle, so the paddle has to
  // be waiting under it.
  Seconds(0.5);
  // The pointer stands where its band sends the paddle's centre to the drop.
  const engine::Camera& camera = *engine::Camera::Main(engine_->scene());
  float half = PlatformPointerPursuer::HalfWidthInViewport(*paddle_, camera);
  float dropX = camera.WorldToViewportPoint({1.4f, 0, 0}).x;
  // Turns the pursuit's mapping round: from the place the paddle should take to the pointer
  // position that sends it there, which need not be the drop's own x.
  float pointerX =
      camera.ViewportToWorldPoint({PlatformPointerPursuer::PointerViewportX(dropX, half), 0, 0}).x;
  EXPECT_NEAR(PointerWorld().x, pointerX, 0.05f);
  EXPECT_NEAR(paddle_->position().x, 1.4f, 0.05f);
}

TEST_F(AutoplayerTest, LetsGoOnceTheLevelIsComplete) {
  Open();
  Frames(17);  // the press is down, the drag under way
  ASSERT_TRUE(player_->pointerHeld());
  SceneValues::isLevelComplete = true;
  Frames(2);
  EXPECT_FALSE(player_->pointerHeld());
  EXPECT_FALSE(input_->GetPointerButton(0));
  Seconds(1);
  // Letting go at the end of a level is not counted as a release of an aim, and the extra second
  // shows that no later aim is finished either.
  EXPECT_EQ(player_->releases(), 0);
}

}  // namespace
}  // namespace brickfall
