// The ball template: a lit sphere with a trail, its lights, particles and sounds, the aiming
// control with its arrow and hint, and the bomb blast. Children of the ball are scaled with it,
// so the ones that need world sizes undo the ball's scale.

#include "common/calm_motion.hpp"
#include "common/template_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/trail_renderer.hpp"
#include "playfield/ball.hpp"
#include "playfield/ball_router.hpp"
#include "playfield/ball_shadow.hpp"
#include "playfield/launch_wait.hpp"
#include "playfield/loop_nudge.hpp"
#include "playfield/play_templates.hpp"

namespace brickfall {

namespace {

/// Radius of the ball's collider, in the ball's local units (0.135 world units).
constexpr float kColliderRadius = 2.45f;
/// Radius of the area where a press aims the ball, world units.
constexpr float kAimPressRadius = 0.8f;
/// Length of the aiming arrow, world units, and its gap from the ball's centre, as a fraction
/// of that length.
constexpr float kArrowScale = 0.8f;
constexpr float kArrowGap = 0.16f;
/// Width of the hint ring, world units.
constexpr float kIndicatorSize = 0.62f;

/// A child of the ball that undoes the ball's scale: its own children use world units.
engine::GameObject& WorldSizedChild(engine::GameObject& ball, const char* name) {
  engine::GameObject& child = ball.scene().CreateObject(name, &ball);
  // The parent's scale times 1 / Ball::kScale is 1, so a radius or offset given below this child
  // is in world units.
  child.SetLocalScale({1 / Ball::kScale, 1 / Ball::kScale, 1});
  return child;
}

void BuildBallParticles(engine::GameObject& ball, Ball& behaviour) {
  // Smoke is drawn beneath the ball and its trail, which BuildBall puts at kBall - 1; the sparks
  // go above the ball.
  auto& smoke = AddParticles(ball, "smoke-particles", ArtSprite(ball, "field", "smoke"),
                             SortingOrder::kBall - 2);
  // At 40 a second, living 0.35 to 0.6 s, about 19 puffs are alive at once (40 * 0.475).
  smoke.rateOverTime = 40;
  smoke.startLifetimeMin = 0.35f;
  smoke.startLifetimeMax = 0.6f;
  smoke.startSpeedMin = 0.05f;
  smoke.startSpeedMax = 0.3f;
  smoke.startSizeMin = 0.14f;
  smoke.startSizeMax = 0.26f;
  smoke.endSize = 1.8f;
  smoke.SetStartColor({1, 0.55f, 0.15f, 0.8f}, {0.4f, 0.35f, 0.35f, 0.6f});
  behaviour.smokeParticles = smoke.ref<engine::ParticleSystem>();

  auto& sparks = AddParticles(ball, "spark-particles", ArtSprite(ball, "field", "spark"),
                              SortingOrder::kBall + 1);
  sparks.rateOverTime = 30;
  sparks.startLifetimeMin = 0.2f;
  sparks.startLifetimeMax = 0.45f;
  sparks.startSpeedMin = 0.4f;
  sparks.startSpeedMax = 1.4f;
  sparks.startSizeMin = 0.04f;
  sparks.startSizeMax = 0.09f;
  sparks.SetStartColor({1, 0.9f, 0.4f, 1}, {1, 0.5f, 0.1f, 1});
  sparks.blend = engine::BlendMode::kAdditive;
  sparks.lit = false;
  behaviour.sparkParticles = sparks.ref<engine::ParticleSystem>();

  auto& explosion = AddParticles(ball, "explosion-particles", ArtSprite(ball, "field", "particle"),
                                 SortingOrder::kEffects);
  // With no looping and no steady rate, the burst is the whole effect: 26 particles at time 0,
  // gone by 0.5 s, inside the 0.6 s duration.
  explosion.loop = false;
  explosion.rateOverTime = 0;
  explosion.bursts = {{0, 26}};
  explosion.duration = 0.6f;
  explosion.startLifetimeMin = 0.25f;
  explosion.startLifetimeMax = 0.5f;
  explosion.startSpeedMin = 1.5f;
  explosion.startSpeedMax = 4;
  explosion.startSizeMin = 0.08f;
  explosion.startSizeMax = 0.2f;
  explosion.SetStartColor({1, 0.85f, 0.4f, 1}, {1, 0.35f, 0.1f, 1});
  explosion.blend = engine::BlendMode::kAdditive;
  explosion.lit = false;
  // Softened once the values are set; assigning them after this call could undo what it changed.
  CalmMotion::Soften(ball.engine(), explosion);
  behaviour.explosionParticles = explosion.ref<engine::ParticleSystem>();

  auto& shards = AddParticles(ball, "shards-particles", ArtSprite(ball, "field", "shard"),
                              SortingOrder::kBall);
  shards.loop = false;
  shards.rateOverTime = 0;
  shards.bursts = {{0, 16}};
  shards.duration = 1;
  shards.startLifetimeMin = 0.4f;
  shards.startLifetimeMax = 0.8f;
  shards.startSpeedMin = 0.8f;
  shards.startSpeedMax = 2.4f;
  shards.startSizeMin = 0.04f;
  shards.startSizeMax = 0.09f;
  shards.startRotationMax = 360;
  // Shards fall although the ball does not: at 4 units per second squared, one that lives 0.8 s
  // ends 1.28 units below its straight path.
  shards.gravity = {0, -4};
  shards.endSize = 0.4f;
  CalmMotion::Soften(ball.engine(), shards);
  behaviour.shardsParticles = shards.ref<engine::ParticleSystem>();
}

// The two lights start dark in different ways: the glow's object is inactive, while the fire
// light's object is active with its component disabled. Both are kept as component references, so
// lighting the glow means activating its object, and lighting the fire means enabling the
// component.
void BuildLights(engine::GameObject& ball, Ball& behaviour) {
  engine::GameObject& glow = ball.scene().CreateObject("glow", &ball);
  glow.SetActive(false);
  auto& glowLight = glow.AddComponent<engine::Light2D>();
  glowLight.pointLightOuterRadius = 1.3f;
  glowLight.pointLightInnerRadius = 0.1f;
  glowLight.intensity = 0.9f;
  behaviour.glow = glowLight.ref<engine::Light2D>();

  engine::GameObject& fire = ball.scene().CreateObject("fire-light", &ball);
  auto& fireLight = fire.AddComponent<engine::Light2D>();
  fireLight.color = {1, 0.62f, 0.25f, 1};
  fireLight.pointLightOuterRadius = 1.6f;
  fireLight.pointLightInnerRadius = 0.15f;
  fireLight.intensity = 1.2f;
  fireLight.SetEnabled(false);
  behaviour.fireLight = fireLight.ref<engine::Light2D>();
}

// The hint and the waiting ring hang on the ball itself, so they can show while the router object
// is inactive; the arrow hangs on the router and disappears with it. The ball and the control
// share the hint. The ball's sprite reference must be set before this runs, since the wait copies
// it at the end.
void BuildRouter(engine::GameObject& ball, Ball& behaviour) {
  engine::Scene& scene = ball.scene();
  engine::GameObject& hint = scene.CreateObject("router-indicator", &ball);
  // Dividing by the ball's scale cancels it out: the hint and the ring end up at 0.62 / 1.28,
  // about 0.48, in world scale.
  float hintScale = kIndicatorSize / (1.28f * Ball::kScale);
  hint.SetLocalScale({hintScale, hintScale, 1});
  hint.SetLocalPosition({0, 0, -0.1f});
  auto& hintSprite =
      AddSprite(hint, ArtSprite(ball, "field", "router-indicator"), SortingOrder::kAim);
  hintSprite.lit = false;
  hint.AddComponent<engine::Animator>().controller = engine::Animations::Pulse(0.15f, 1.1f);
  hint.SetActive(false);

  // Until the aiming control shows: a turning ring of dashes, the ball faded under it.
  engine::GameObject& ring = scene.CreateObject("wait-ring", &ball);
  ring.SetLocalScale({hintScale, hintScale, 1});
  ring.SetLocalPosition({0, 0, -0.1f});
  AddSprite(ring, ArtSprite(ball, "field", "wait-ring"), SortingOrder::kAim).lit = false;
  ring.SetActive(false);

  engine::GameObject& router = WorldSizedChild(ball, "router");
  auto& press = router.AddComponent<engine::CircleCollider2D>();
  // A trigger, so that the press area, about six times the ball's own radius (0.8 against 0.135),
  // does not make anything bounce.
  press.isTrigger = true;
  press.radius = kAimPressRadius;
  // With zero density this large circle adds no mass to the ball's body.
  press.density = 0;

  engine::GameObject& arrow = scene.CreateObject("arrow", &router);
  arrow.SetLocalScale({kArrowScale, kArrowScale, 1});
  // Straight up: a first key aim let go without a turn sends the ball that way.
  arrow.SetLocalRotation(90);
  engine::Sprite arrowSprite = ArtSprite(ball, "field", "aim-arrow");
  // A negative pivot lies outside the picture, before its tail, so the arrow turns about the
  // ball's centre and keeps its gap at whatever angle.
  arrowSprite.pivot = {-kArrowGap, 0.5f};  // the tail starts clear of the ball
  AddSprite(arrow, arrowSprite, SortingOrder::kAim).lit = false;
  arrow.SetActive(false);

  auto& control = router.AddComponent<BallRouter>();
  control.ball = ball.ref();
  control.arrow = arrow.ref();
  control.routerIndicator = hint.ref();
  router.SetActive(false);
  behaviour.router = router.ref();
  behaviour.routerIndicator = hint.ref();

  // Placed on the ball, because BallRouter::OnEnabled looks for it there.
  auto& wait = ball.AddComponent<LaunchWait>();
  wait.router = router.ref();
  wait.ring = ring.ref();
  wait.sprite = behaviour.sprite;
}

void BuildBall(engine::GameObject& ball) {
  ball.SetName("ball");
  ball.SetTag("Ball");
  ball.SetLocalPosition({0, 0, 1});
  ball.SetLocalScale({Ball::kScale, Ball::kScale, 1});

  auto& sprite = AddSprite(ball, ArtSprite(ball, "field", "ball"), SortingOrder::kBall);
  auto& trail = ball.AddComponent<engine::TrailRenderer>();
  trail.time = 0.28f;
  trail.startWidth = 0.22f;
  trail.endWidth = 0;
  trail.sortingOrder = SortingOrder::kBall - 1;
  trail.lit = false;

  auto& body = ball.AddComponent<engine::Rigidbody2D>();
  // With no gravity and no spin from contacts, the ball flies straight between bounces, and hits
  // do not change its rotation, which Launch uses to carry the aim.
  body.gravityScale = 0;
  body.freezeRotation = true;
  // Checks the path covered in a step, so a fast ball does not skip through a thin collider.
  body.continuous = true;
  auto& collider = ball.AddComponent<engine::CircleCollider2D>();
  collider.radius = kColliderRadius;
  // Full bounce and no friction: a hit on a fixed surface turns the ball without slowing it.
  collider.bounciness = 1;
  collider.friction = 0;
  // Starts off: until it is enabled, the ball hits nothing.
  collider.SetEnabled(false);

  auto& behaviour = ball.AddComponent<Ball>();
  behaviour.rb = body.ref<engine::Rigidbody2D>();
  behaviour.collider2d = collider.ref<engine::Collider2D>();
  behaviour.sprite = sprite.ref<engine::SpriteRenderer>();
  behaviour.hitSound = AddSound(ball, "hit-sound", "hit", 0.7f).ref<engine::AudioSource>();
  behaviour.explosionSound =
      AddSound(ball, "explosion-sound", "explosion", 0.8f).ref<engine::AudioSource>();
  behaviour.breakSound =
      AddSound(ball, "break-sound", "ball-break", 0.8f).ref<engine::AudioSource>();
  behaviour.lostSound = AddSound(ball, "lost-sound", "ball-lost", 0.8f).ref<engine::AudioSource>();
  // After the ball's behaviour, so that it sees each contact once the ball has reacted to it.
  ball.AddComponent<LoopNudge>();
  BuildBallParticles(ball, behaviour);
  BuildLights(ball, behaviour);
  BuildRouter(ball, behaviour);

  engine::Resources& resources = ball.engine().resources();
  behaviour.ballShadow = resources.Template("bricks/ball-shadow");
  behaviour.floorFlash = resources.Template("effects/floor-flash");
  behaviour.continueWindow = resources.Template("ui/continue-window");
  behaviour.levelPassedWindow = resources.Template("ui/level-complete");
  // Up and to the right, at about 63 degrees. Its length is about 2.24, not 1, so code that needs
  // a pure direction has to normalise it.
  behaviour.startDirection = {1, 2};
}

// A template of its own rather than a child built with the ball, so it is given the ball's scale
// here and relies on BallShadow to move it.
void BuildBallShadow(engine::GameObject& shadow) {
  shadow.SetName("ball-shadow");
  shadow.SetLocalScale({Ball::kScale, Ball::kScale, 1});
  AddSprite(shadow, ArtSprite(shadow, "field", "shadow"), SortingOrder::kShadows);
  shadow.AddComponent<BallShadow>();
}

}  // namespace

void RegisterBallTemplates(engine::Resources& resources) {
  // BuildBall looks the shadow up by the name registered below, so the two strings must stay
  // equal.
  resources.RegisterTemplate("bricks/ball", BuildBall);
  resources.RegisterTemplate("bricks/ball-shadow", BuildBallShadow);
}

}  // namespace brickfall
