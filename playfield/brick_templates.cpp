/*
 * Builds the bricks and level lights part by part and hands their builder functions to the
 * engine's resources under template names. Each brick builder adds colliders, behaviours and child
 * objects, and gives the behaviours references to the parts they will steer later. The normal
 * brick is the richest: it carries its break particles, sparks, sound, colour mark and an inactive
 * drop. The three unbreakable kinds bring their own collider and share one builder for the rest.
 * The marks are left without a sprite here, because the brick's colour is not known yet.
 */
#include "playfield/brick_templates.hpp"

#include "common/calm_motion.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "common/template_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/light_2d.hpp"
#include "playfield/brick.hpp"
#include "playfield/brick_drop.hpp"
#include "playfield/brick_mark.hpp"
#include "playfield/corner_brick.hpp"
#include "playfield/unbreakable_brick.hpp"
#include "state/level_data.hpp"

namespace brickfall {

namespace {

/// Scale of a corner brick; its sprite is 1 × 1 unit.
constexpr float kCornerBrickScale = 0.34f;
/// Scale of a drop's mark, whose drop is 1.2 units across before it falls: three quarters of it.
constexpr float kDropMarkScale = 1.8f;

// Both systems hang on the brick and are handed to its behaviour as references. The first is a
// one-off burst; the second emits steadily, seven sparks a second that live at most 0.8 s, so no
// more than about six are alive at a time.
void BuildBrickParticles(engine::GameObject& brick, Brick& behaviour) {
  auto& burst = AddParticles(brick, "explosion-particles", ArtSprite(brick, "field", "shard"),
                             SortingOrder::kBrickParticles);
  burst.loop = false;
  // With a rate of 0 and no loop, the 14 particles at time 0 are the whole effect.
  burst.rateOverTime = 0;
  burst.bursts = {{0, 14}};
  burst.duration = 1;
  burst.startLifetimeMin = 0.45f;
  burst.startLifetimeMax = 0.8f;
  burst.startSpeedMin = 0.8f;
  burst.startSpeedMax = 2.6f;
  burst.startSizeMin = 0.05f;
  burst.startSizeMax = 0.11f;
  burst.startRotationMax = 360;
  burst.gravity = {0, -5};
  burst.shape = engine::ParticleSystem::Shape::kBox;
  burst.shapeSize = {0.24f, 0.24f};
  burst.endSize = 0.4f;
  // Comes after the burst's settings, so it has the finished values to work on; the sparks below
  // do not pass through it.
  CalmMotion::Soften(brick.engine(), burst);
  behaviour.particlesExplosion = burst.ref<engine::ParticleSystem>();

  auto& sparks = AddParticles(brick, "spark-particles", ArtSprite(brick, "field", "spark"),
                              SortingOrder::kBrickParticles);
  sparks.rateOverTime = 7;
  sparks.startLifetimeMin = 0.4f;
  sparks.startLifetimeMax = 0.8f;
  sparks.startSpeedMin = 0.05f;
  sparks.startSpeedMax = 0.25f;
  sparks.startSizeMin = 0.05f;
  sparks.startSizeMax = 0.1f;
  sparks.shape = engine::ParticleSystem::Shape::kBox;
  sparks.shapeSize = {0.22f, 0.22f};
  sparks.SetStartColor({1, 0.95f, 0.6f, 1}, {1, 1, 1, 1});
  sparks.blend = engine::BlendMode::kAdditive;
  sparks.lit = false;
  behaviour.particlesSparks = sparks.ref<engine::ParticleSystem>();
}

/// A brick mark under `parent`, hidden until the brick's colour is known.
void AddMark(engine::GameObject& parent, const std::string& name, int sortingOrder, float scale) {
  engine::GameObject& holder = parent.scene().CreateObject(name, &parent);
  holder.SetLocalPosition({0, 0, -0.01f});
  holder.SetLocalScale({scale, scale, 1});
  // The renderer starts without a sprite and switched off; BrickMark::Show later sets the sprite
  // and enables it.
  auto& renderer = AddSprite(holder, {}, sortingOrder);
  renderer.lit = false;
  renderer.SetEnabled(false);
  holder.AddComponent<BrickMark>().sprite = renderer.ref<engine::SpriteRenderer>();
}

void BuildDrop(engine::GameObject& brick, Brick& behaviour) {
  engine::GameObject& drop = brick.scene().CreateObject("drop", &brick);
  drop.SetTag("BrickDrop");
  // Must come before BrickDrop is added: its OnEnabled is the release, so a drop that was active
  // here could leave the brick while it is still being built.
  drop.SetActive(false);
  drop.SetLocalPosition({0, 0, 1});
  auto& sprite = AddSprite(drop, ArtSprite(brick, "field", "drop"), SortingOrder::kDrops);
  // Behind the tinted gem, untinted and unlit: a light rim in a dark halo, which reads on light
  // and dark backgrounds alike (a dark purple drop on a dark purple level too).
  engine::GameObject& outline = brick.scene().CreateObject("drop-outline", &drop);
  // One order below the gem, while the mark goes one above it, so the three stack the same way
  // wherever the drop is.
  AddSprite(outline, ArtSprite(brick, "field", "drop-outline"), SortingOrder::kDrops - 1).lit =
      false;
  auto& body = drop.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0.5f;
  auto& trigger = drop.AddComponent<engine::CircleCollider2D>();
  trigger.isTrigger = true;
  // In the drop's local units: once the drop falls at scale 0.18, the radius is 0.42 × 0.18, about
  // 0.076 world units.
  trigger.radius = 0.42f;
  auto& dropBehaviour = drop.AddComponent<BrickDrop>();
  dropBehaviour.rb = body.ref<engine::Rigidbody2D>();
  dropBehaviour.sprite = sprite.ref<engine::SpriteRenderer>();
  dropBehaviour.circleWave = brick.engine().resources().Template("effects/circle-wave");
  behaviour.drop = drop.ref();
  AddMark(drop, "drop-mark", SortingOrder::kDrops + 1, kDropMarkScale);
}

void BuildNormalBrick(engine::GameObject& brick) {
  brick.SetName("brick");
  brick.SetTag("NormalBrick");
  auto& box = brick.AddComponent<engine::BoxCollider2D>();
  box.size = {1, 1};
  box.friction = 0;
  auto& behaviour = brick.AddComponent<Brick>();
  behaviour.collider = box.ref<engine::Collider2D>();
  behaviour.boxCollider = box.ref<engine::BoxCollider2D>();

  // In hierarchy order the coloured brick comes first: it stays as the faint ghost of a broken
  // brick; its shadow comes second and goes.
  engine::Scene& scene = brick.scene();
  engine::GameObject& color = scene.CreateObject("brick-color", &brick);
  // No sprite is given here; the atlas and the sprite name are left to the setter on the same
  // object.
  auto& colorSprite = AddSprite(color, {}, SortingOrder::kBricks);
  auto& setter = color.AddComponent<SpriteAtlasSetter>();
  setter.atlas = brick.engine().resources().Atlas("bricks");
  setter.spriteRenderer = true;
  setter.spriteName = "brickBlue";
  behaviour.sprite = colorSprite.ref<engine::SpriteRenderer>();

  engine::GameObject& shadow = scene.CreateObject("brick-shadow", &brick);
  shadow.SetLocalPosition({0.06f, -0.08f, 0});
  AddSprite(shadow, ArtSprite(brick, "bricks", "brick-ghost"), SortingOrder::kShadows,
            {0, 0, 0, 0.22f});

  behaviour.breakSound =
      AddSound(brick, "break-sound", "brick-break", 0.7f).ref<engine::AudioSource>();
  BuildBrickParticles(brick, behaviour);
  BuildDrop(brick, behaviour);
  // After the colour, the shadow and the drop: the brick's first two pictures stay those two.
  AddMark(brick, "brick-mark", SortingOrder::kBricks + 2, 1);
}

// Shared tail of the unbreakable kinds: tag, picture, behaviour and sound. It adds no collider, so
// a caller must do that itself, as all three here do before the call.
void BuildUnbreakable(engine::GameObject& block, const char* tag, const char* sprite) {
  block.SetTag(tag);
  engine::GameObject& color = block.scene().CreateObject("color", &block);
  AddSprite(color, ArtSprite(block, "bricks", sprite), SortingOrder::kBricks);
  auto& behaviour = block.AddComponent<UnbreakableBrick>();
  behaviour.reflectSound =
      AddSound(block, "reflect-sound", "reflect", 0.6f).ref<engine::AudioSource>();
}

void BuildUnbreakableBrick(engine::GameObject& block) {
  block.SetName("unbreakable-brick");
  block.AddComponent<engine::BoxCollider2D>().friction = 0;
  BuildUnbreakable(block, "UnbreakableBrick", "unbreakable-brick");
}

void BuildUnbreakableCircle(engine::GameObject& block) {
  block.SetName("unbreakable-circle");
  auto& circle = block.AddComponent<engine::CircleCollider2D>();
  circle.radius = 0.5f;
  circle.friction = 0;
  BuildUnbreakable(block, "UnbreakableCircle", "unbreakable-circle");
}

void BuildCornerBrick(engine::GameObject& block) {
  block.SetName("corner-brick");
  block.SetLocalScale({kCornerBrickScale, kCornerBrickScale, 1});
  // The wedge's square corner is its bottom right; the brick is turned into its corner.
  auto& wedge = block.AddComponent<engine::PolygonCollider2D>();
  // CornerBrick turns this by 180° for the top left, taking the square corner from (0.5, -0.5) to
  // (-0.5, 0.5), and by 90° for the top right, taking it to (0.5, 0.5). Other points would need
  // other angles there.
  wedge.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
  wedge.friction = 0;
  block.AddComponent<CornerBrick>();
  BuildUnbreakable(block, "CornerBrick", "corner-brick");
}

void BuildLevelLight(engine::GameObject& anchor) {
  anchor.SetName("level-light");
  anchor.SetTag("LevelLight");
  auto& light = anchor.AddComponent<engine::Light2D>();
  light.color = {1, 0.93f, 0.78f, 1};
  light.intensity = 1;
  light.pointLightInnerRadius = 0.5f;
  light.pointLightOuterRadius = 3.2f;
}

}  // namespace

void RegisterBrickTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("bricks/normal-brick", BuildNormalBrick);
  resources.RegisterTemplate("bricks/unbreakable-brick", BuildUnbreakableBrick);
  resources.RegisterTemplate("bricks/unbreakable-circle", BuildUnbreakableCircle);
  resources.RegisterTemplate("bricks/corner-brick", BuildCornerBrick);
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    // Only levels below full global light get an entry: one at 0.6 is registered under its id, one
    // at 1 is not. The entries share one builder, so they differ by name alone.
    if (level.globallight < 1)
      resources.RegisterTemplate("level-lights/" + level.id, BuildLevelLight);
  }
  // The light of a level the player made, whatever its look.
  resources.RegisterTemplate("level-lights/own", BuildLevelLight);
}

}  // namespace brickfall
