#include "playfield/play_field.hpp"

#include "common/canvas_order.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/ball.hpp"
#include "playfield/ball_out_validation.hpp"
#include "playfield/platform.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "playfield/set_collider_size.hpp"

namespace brickfall {

namespace {

/// The paddle's scale: its sprite is 1.4 × 0.28 units at scale 1, so it is 1.4 units wide.
constexpr float kPaddleScale = 1.0f;
/// The paddle's height, world units (17 % of the camera's 10-unit view from the bottom).
constexpr float kPaddleY = -3.3f;
/// Thickness of the walls, world units.
constexpr float kWallThickness = 1;
/// Length of the walls, world units: more than any screen shows.
constexpr float kWallLength = 60;
/// Depth of the floor trigger below the screen's bottom edge, world units: deep enough that no
/// ball, however fast its first frame after a launch, passes it within one physics step.
constexpr float kFloorDepth = 20;
/// Where the power-up name shows, viewport y fraction (a little above the paddle).
constexpr float kNameViewportY = 0.235f;
constexpr engine::Color kNameBackingColor{0.08f, 0.07f, 0.12f, 0.72f};

engine::BoxCollider2D& AddWall(engine::Scene& scene, const char* name, engine::Vec2 size) {
  engine::GameObject& wall = scene.CreateObject(name);
  wall.SetLocalPosition({0, 0, 1});
  auto& box = wall.AddComponent<engine::BoxCollider2D>();
  box.size = size;
  box.friction = 0;
  return box;
}

engine::GameObject& BuildPowerUpName(engine::Scene& scene) {
  engine::GameObject& canvasObject = scene.CreateObject("power-up-name-canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = CanvasOrder::kPowerUpName;
  canvas.receivesPointer = false;
  canvasObject.AddComponent<engine::RectTransform>();

  engine::GameObject& name = scene.CreateObject("power-up-name", &canvasObject);
  auto& rect = name.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, kNameViewportY};
  rect.sizeDelta = {600, 90};
  name.AddComponent<engine::Animator>().controller = engine::Animations::PopLabel();

  // A dark backing, so that the name reads on light and dark levels alike; the paddle fits
  // its width to the name.
  engine::GameObject& backing = scene.CreateObject(Platform::kNameBacking, &name);
  AddCenteredRect(backing, {0.5f, 0.5f}, {0, 0}, {300, 84});
  AddImage(backing, UiSprite(backing, "panel"), kNameBackingColor);

  engine::GameObject& text = scene.CreateObject("power-up-name-text", &name);
  text.AddComponent<engine::RectTransform>().Stretch();
  auto& label = text.AddComponent<engine::TextLabel>();
  label.fontSize = 56;
  label.bold = true;
  label.raycastTarget = false;
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.6f};
  name.SetActive(false);
  return name;
}

void BuildPaddle(engine::Scene& scene, engine::Camera& camera) {
  engine::GameObject& holder = scene.CreateObject("platform-holder");
  engine::GameObject& paddle = scene.CreateObject("platform", &holder);
  paddle.SetTag("Platform");
  paddle.SetLocalPosition({Ball::kParkedPaddleX, kPaddleY, 1});
  paddle.SetLocalScale({kPaddleScale, kPaddleScale, 1});
  AddSprite(paddle, ArtSprite(paddle, "field", "paddle"), SortingOrder::kPaddle);
  auto& body = paddle.AddComponent<engine::Rigidbody2D>();
  body.bodyType = engine::BodyType::Kinematic;
  auto& outline = paddle.AddComponent<engine::PolygonCollider2D>();
  // The bar's outline with its rounded ends cut at an angle.
  outline.points = {{-0.69f, -0.06f}, {-0.63f, -0.125f}, {0.63f, -0.125f}, {0.69f, -0.06f},
                    {0.69f, 0.06f},   {0.63f, 0.125f},   {-0.63f, 0.125f}, {-0.69f, 0.06f}};
  outline.friction = 0;

  auto& platform = paddle.AddComponent<Platform>();
  platform.powerUpName = BuildPowerUpName(scene).ref();
  platform.pickDropSound = AddSound(paddle, "pick-sound", "pick", 0.8f).ref<engine::AudioSource>();

  auto& pursuer = holder.AddComponent<PlatformPointerPursuer>();
  pursuer.mainCamera = camera.ref<engine::Camera>();
  pursuer.platform = paddle.ref();
  // Every ball starts the pursuit when it is launched, the first one too.
  platform.SetActivePursuer(false);
}

void BuildWalls(engine::Scene& scene, engine::GameObject& cameraObject, engine::Camera& camera) {
  auto& fit = cameraObject.AddComponent<SetColliderSize>();
  fit.camera = camera.ref<engine::Camera>();
  fit.leftBound =
      AddWall(scene, "left-bound", {kWallThickness, kWallLength}).ref<engine::BoxCollider2D>();
  fit.rightBound =
      AddWall(scene, "right-bound", {kWallThickness, kWallLength}).ref<engine::BoxCollider2D>();
  fit.topBound =
      AddWall(scene, "top-bound", {kWallLength, kWallThickness}).ref<engine::BoxCollider2D>();
  engine::BoxCollider2D& floor = AddWall(scene, "bottom-bound", {kWallLength, kFloorDepth});
  floor.isTrigger = true;
  floor.gameObject().SetTag("Floor");
  fit.bottomBound = floor.ref<engine::BoxCollider2D>();
  // In place before the first physics step; start-up fits them again.
  fit.GenerateCollidersAcrossScreen();
}

void BuildEscapeTrigger(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  engine::GameObject& escape = scene.CreateObject("ball-out-validation");
  auto area = [&escape]() -> engine::BoxCollider2D& {
    auto& box = escape.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    return box;
  };
  auto& validation = escape.AddComponent<BallOutValidation>();
  validation.leftArea = area().ref<engine::BoxCollider2D>();
  validation.rightArea = area().ref<engine::BoxCollider2D>();
  validation.topArea = area().ref<engine::BoxCollider2D>();
  validation.ball = resources.Template("bricks/ball");
  validation.flash = resources.Template("effects/flash");
  validation.ballOutMessage = resources.Template("ui/ball-out-message");
}

}  // namespace

void BuildPlayField(engine::Scene& scene) {
  engine::GameObject* cameraObject = scene.Find("main-camera");
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  BuildWalls(scene, *cameraObject, *camera);
  BuildPaddle(scene, *camera);
  BuildEscapeTrigger(scene);
}

void ServeFirstBall(engine::Scene& scene) {
  if (engine::ObjectTemplate ball = scene.engine().resources().Template("bricks/ball")) {
    scene.InstantiateAt(ball, Ball::kWaitingPosition);
  }
}

}  // namespace brickfall
