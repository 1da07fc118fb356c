// The capsules, the extra ball, the wide paddle, the bullet, the ball's bomb blast, the paddle
// gun and the spawner.

#include "powerups/power_up_templates.hpp"

#include "common/template_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/light_2d.hpp"
#include "playfield/ball.hpp"
#include "playfield/platform.hpp"
#include "powerups/bomb_pu.hpp"
#include "powerups/bullets_pu.hpp"
#include "powerups/power_up.hpp"
#include "powerups/power_up_generator.hpp"

namespace brickfall {

namespace {

/// The capsule's trigger, in its local units (0.36 × 0.19 world units when falling).
constexpr engine::Vec2 kCapsuleTriggerSize{0.96f, 0.5f};
/// Height of the gun over the paddle's centre, in the paddle's local units.
constexpr float kGunHeight = 0.2f;
/// How far below the gun the barrels' centres sit, world units: they rise from the bar's top.
constexpr float kBarrelDrop = -0.06f;
/// The bullet's trigger, world units: the sprite's size.
constexpr engine::Vec2 kBulletSize{0.08f, 0.2f};
/// Start direction of an extra ball, drawn like the ball's own: x in [−10, 10], y in [2, 10].
constexpr float kExtraBallMaxX = 10;
constexpr float kExtraBallMinY = 2;
constexpr float kExtraBallMaxY = 10;
/// Radius of the bomb blast, world units.
constexpr float kBlastRadius = 0.55f;

/// Gives `ball` its bomb blast: an inactive trigger child "bomb" that breaks the bricks it
/// reaches, switched on for a moment by each explosion of a bomb ball.
void AddBombBlast(engine::GameObject& ball) {
  Ball* behaviour = ball.GetComponent<Ball>();
  if (!behaviour || ball.FindChild("bomb")) return;
  engine::GameObject& bomb = ball.scene().CreateObject("bomb", &ball);
  // The blast's radius is in world units, whatever the ball's own scale.
  bomb.SetLocalScale({1 / Ball::kScale, 1 / Ball::kScale, 1});
  auto& blast = bomb.AddComponent<engine::CircleCollider2D>();
  blast.isTrigger = true;
  blast.radius = kBlastRadius;
  blast.density = 0;
  bomb.AddComponent<BombPU>();
  bomb.SetActive(false);
  behaviour->Bomb = bomb.ref();
}

void BuildCapsule(engine::GameObject& capsule) {
  capsule.SetName("power-up");
  capsule.SetTag("PowerUp");
  engine::Resources& resources = capsule.engine().resources();
  auto& sprite =
      AddSprite(capsule, ArtSprite(capsule, "powerups", "multiballs"), SortingOrder::kCapsules);
  sprite.lit = false;
  auto& body = capsule.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0;
  auto& trigger = capsule.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger = true;
  trigger.size = kCapsuleTriggerSize;
  trigger.density = 0;
  engine::GameObject& glow = capsule.scene().CreateObject("capsule-light", &capsule);
  auto& light = glow.AddComponent<engine::Light2D>();
  light.pointLightOuterRadius = 0.9f;
  light.intensity = 0.8f;

  auto& behaviour = capsule.AddComponent<PowerUp>();
  behaviour.RandomPU = true;
  behaviour.rb = body.ref<engine::Rigidbody2D>();
  behaviour.atlas = resources.Atlas("powerups");
  behaviour.pickupSound = AddSound(capsule, "pickup-sound", "pick-up").ref<engine::AudioSource>();
  behaviour.flash = resources.Template("effects/flash");
  behaviour.ball = resources.Template("bricks/extra-ball");
  behaviour.fastForwardPlatform = resources.Template("bricks/ff-paddle");
}

void BuildExtraBall(engine::GameObject& ball) {
  engine::Engine& engine = ball.engine();
  engine.resources().Template("bricks/ball").Build(ball);
  // Launched before its own start-up runs, an extra ball leaves along the template's start
  // direction; each one draws its own so that they fan out.
  if (Ball* behaviour = ball.GetComponent<Ball>()) {
    float x = engine.random().Float(-kExtraBallMaxX, kExtraBallMaxX);
    float y = engine.random().Float(kExtraBallMinY, kExtraBallMaxY);
    behaviour->startDirection = {x, y};
  }
}

void BuildFastForwardPaddle(engine::GameObject& paddle) {
  paddle.SetName("ff-platform");
  paddle.SetTag("FFPlatform");
  paddle.SetLocalPosition({0, 0, 1});
  AddSprite(paddle, ArtSprite(paddle, "field", "ff-paddle"), SortingOrder::kPaddle);
  auto& body = paddle.AddComponent<engine::Rigidbody2D>();
  body.bodyType = engine::BodyType::Kinematic;
  auto& outline = paddle.AddComponent<engine::PolygonCollider2D>();
  // The 2.4 × 0.28 bar with its rounded ends cut at an angle.
  outline.points = {{-1.19f, -0.06f}, {-1.13f, -0.125f}, {1.13f, -0.125f}, {1.19f, -0.06f},
                    {1.19f, 0.06f},   {1.13f, 0.125f},   {-1.13f, 0.125f}, {-1.19f, 0.06f}};
  outline.friction = 0;
}

void BuildBullet(engine::GameObject& bullet) {
  bullet.SetName("bullet");
  auto& sprite = AddSprite(bullet, ArtSprite(bullet, "field", "bullet"), SortingOrder::kPaddle - 1);
  sprite.lit = false;
  auto& body = bullet.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0;
  auto& trigger = bullet.AddComponent<engine::BoxCollider2D>();
  trigger.isTrigger = true;
  trigger.size = kBulletSize;
  trigger.density = 0;
  auto& behaviour = bullet.AddComponent<Bullet>();
  behaviour.rb = body.ref<engine::Rigidbody2D>();
  behaviour.sprite = sprite.ref<engine::SpriteRenderer>();
}

}  // namespace

void RegisterPowerUpTemplates(engine::Resources& resources) {
  // Every ball, the extra balls too, carries the bomb blast.
  if (engine::ObjectTemplate plainBall = resources.Template("bricks/ball")) {
    resources.RegisterTemplate("bricks/ball", [plainBall](engine::GameObject& ball) {
      plainBall.Build(ball);
      AddBombBlast(ball);
    });
  }
  resources.RegisterTemplate("bricks/power-up", BuildCapsule);
  resources.RegisterTemplate("bricks/spawned-power-up", BuildCapsule);
  resources.RegisterTemplate("bricks/extra-ball", BuildExtraBall);
  resources.RegisterTemplate("bricks/ff-paddle", BuildFastForwardPaddle);
  resources.RegisterTemplate("bricks/bullet", BuildBullet);
}

engine::GameObject& AddPaddleGun(engine::GameObject& paddle) {
  engine::GameObject& gun = paddle.scene().CreateObject("bullets-pu", &paddle);
  gun.SetLocalPosition({0, kGunHeight, 0});
  auto& behaviour = gun.AddComponent<BulletsPU>();
  behaviour.bullet = paddle.engine().resources().Template("bricks/bullet");
  // The barrels show while the bullets run (the gun is active only then), where the bullets
  // leave, behind the paddle's bar.
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& barrel = paddle.scene().CreateObject(
        side < 0 ? "bullets-pu-left-barrel" : "bullets-pu-right-barrel", &gun);
    barrel.SetLocalPosition({side * BulletsPU::kOffset, kBarrelDrop, 0});
    AddSprite(barrel, ArtSprite(barrel, "field", "paddle-gun"), SortingOrder::kPaddle - 1);
  }
  behaviour.shotSound = AddSound(gun, "shot-sound", "shot", 0.5f).ref<engine::AudioSource>();
  gun.SetActive(false);
  if (Platform* platform = paddle.GetComponent<Platform>()) platform->bulletsPU = gun.ref();
  return gun;
}

engine::GameObject& AddPowerUpGenerator(engine::Scene& scene) {
  engine::GameObject& holder = scene.CreateObject("power-up-generator");
  auto& spawner = holder.AddComponent<PowerUpGenerator>();
  spawner.powerUp = scene.engine().resources().Template("bricks/spawned-power-up");
  return holder;
}

}  // namespace brickfall
