/*
 * Carries a ball from its start through launch, bounces and power-up looks to its loss or the end
 * of the level. A started ball either launches itself or waits for its aiming control, and from
 * then on a routine keeps its speed while contacts break bricks and correct the direction. Losing
 * the last tagged ball schedules either a spent heart with a new ball or the game over, and both
 * run on the broken ball, which therefore outlives its visible parts. Brick counts, hearts and
 * power-up flags are shared through SceneValues, and delayed steps test them again because they
 * may have changed meanwhile.
 */
#include "playfield/ball.hpp"

#include <cmath>
#include <string>

#include "common/hearts_text.hpp"
#include "common/time_handler.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/ball_shadow.hpp"
#include "playfield/brick.hpp"
#include "playfield/platform.hpp"
#include "playfield/round_events.hpp"
#include "playfield/unbreakable_brick.hpp"
#include "state/game_data_manager.hpp"
#include "state/level_colors.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kBurningColor = engine::Color::FromBytes(255, 255, 155);
constexpr engine::Color kBombColor = engine::Color::FromBytes(99, 99, 99);

// Sets the pitch before playing, so that each start draws a new one from the range; an empty
// reference is skipped silently.
void PlayAtRandomPitch(engine::Engine& engine, const engine::Ref<engine::AudioSource>& source,
                       float min, float max) {
  engine::AudioSource* sound = source.Get();
  if (!sound) return;
  sound->pitch = engine.random().Float(min, max);
  sound->Play();
}

// Null both when nothing carries the tag and when the tagged object has no Platform, so callers
// need a single test.
Platform* PaddleTagged(engine::Scene& scene) {
  engine::GameObject* paddle = scene.FindWithTag("Platform");
  return paddle ? paddle->GetComponent<Platform>() : nullptr;
}

}  // namespace

// Each test sees the result of the one before it: a vy of 0 becomes 1 and no longer matches the
// second test. So (3.9, -0.5) becomes (3.9, -1), and even a ball at rest leaves with (1, 1). The
// length changes too; RegulateBallSpeed restores it.
engine::Vec2 Ball::CorrectedVelocity(engine::Vec2 v) {
  if (v.y >= 0 && v.y <= 2.9f) v.y = 1;
  if (v.y >= -2.9f && v.y <= 0) v.y = -1;
  if (v.x >= 0 && v.x <= 1.9f) v.x = 1;
  if (v.x >= -1.9f && v.x <= 0) v.x = -1;
  return v;
}

// Runs from OnStart and once more when a ball served after a spent heart is released, so every
// step here must bear repeating. It hides the aiming control; whoever wants the ball aimed calls
// EnableRouter afterwards.
void Ball::StartUp() {
  SetBallColor();
  ballSpeed = kSpeed;
  engine::Random& random = engine().random();
  float x = random.Float(-10, 10);
  // With y at least 2 and x at most 10 either way, the flattest start is about 11 degrees above
  // the horizontal.
  float y = random.Float(2, 10);
  startDirection = {x, y};
  if (engine::GameObject* control = router.Get()) control->SetActive(false);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(false);

  // A ball started a second time (served after a spent heart) keeps the shadow it already has.
  if (ballShadow && !ballShadowI.Get()) {
    engine::GameObject& shadow = scene().InstantiateAt(ballShadow, gameObject().position());
    ballShadowI = shadow.ref();
    if (auto* follower = shadow.GetComponent<BallShadow>()) {
      follower->target = gameObject().ref();
      follower->Follow();
    }
  }

  if (autoLaunch) {
    LaunchBall(true);
    if (engine::GameObject* control = router.Get()) control->SetActive(false);
    if (engine::GameObject* hint = gameObject().FindChild("router-indicator")) {
      hint->SetActive(false);
    }
  }
  if (SceneValues::selectedLevel && SceneValues::selectedLevel->glowball) {
    if (engine::GameObject* light = gameObject().FindChild("glow")) light->SetActive(true);
  }
  // Comes after SetBallColor, which would otherwise paint over the bomb or fire colour of a
  // power-up that is already running.
  CheckPowerUpActive();
}

void Ball::CheckPowerUpActive() {
  // When both power-ups run, Burn comes second and its colour replaces the bomb's.
  if (SceneValues::bombRunning) BecomeBomb();
  if (SceneValues::fireballRunning) Burn();
}

// Also the way back from the fire and bomb looks. Those change no colour but the sprite's, so the
// trail and shards just receive the accent colour again.
void Ball::SetBallColor() {
  engine::Color color = AccentColor();
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->color = color;
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) {
    trail->startColor = color.WithAlpha(0.4f);
    trail->endColor = color.WithAlpha(0);
  }
  if (engine::ParticleSystem* shards = shardsParticles.Get()) {
    shards->SetStartColor({1, 1, 1, 1}, color);
  }
}

void Ball::LaunchBall(bool withStartDirection) {
  launched_ = true;
  if (engine::Collider2D* collider = collider2d.Get()) collider->SetEnabled(true);
  engine::Vec2 velocity;
  if (withStartDirection) {
    if (engine::GameObject* control = router.Get()) control->SetActive(false);
    // Much faster than the regulated speed at first: a start direction of (6, 8) at speed 4 gives
    // (24, 32), which the first regulation cuts to (2.4, 3.2).
    velocity = startDirection * ballSpeed;
  } else {
    velocity = gameObject().right() * ballSpeed;
  }
  if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity(velocity);
  // The first call only waits one frame, leaving the launch velocity in place until then. Every
  // later call corrects the speed and returns the wait before the next one. The handle is kept so
  // that BreakBall can end the cycle.
  regulateBallSpeedC = StartRoutine([this, first = true]() mutable {
    if (first) {
      first = false;
      return engine::Wait::NextFrame();
    }
    return RegulateBallSpeed();
  });
}

engine::Wait Ball::RegulateBallSpeed() {
  if (engine::Rigidbody2D* body = rb.Get()) {
    // Keeps the direction and replaces the length: (3.9, -1) after a corrected bounce becomes
    // about (3.87, -0.99).
    body->SetVelocity(body->velocity().Normalized() * ballSpeed);
  }
  return engine::Wait::GameSeconds(kRegulationSeconds);
}

void Ball::CheckRbVelocityAngle() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  body->SetVelocity(CorrectedVelocity(body->velocity()));
}

void Ball::HitSound() {
  PlayAtRandomPitch(engine(), hitSound, 0.6f, 1.4f);
}

// Trigger contacts do not deflect the ball, so there is no direction correction and no hit sound
// here. While the bomb runs, a brick met this way is not broken by the contact itself.
void Ball::OnTriggerEntered(engine::GameObject& other) {
  if (other.CompareTag("Floor")) {
    BreakBall(true);
  } else if (other.CompareTag("NormalBrick") && !SceneValues::bombRunning) {
    if (Brick* brick = other.GetComponent<Brick>()) brick->BreakBrick();
  }
  CheckLevelComplete();
}

void Ball::OnCollision(engine::GameObject& other) {
  if (other.CompareTag("NormalBrick")) {
    if (Brick* brick = other.GetComponent<Brick>()) brick->BreakBrick();
    if (SceneValues::bombRunning) Explode();
  } else if (other.CompareTag("UnbreakableBrick") || other.CompareTag("CornerBrick") ||
             other.CompareTag("UnbreakableCircle")) {
    if (auto* block = other.GetComponent<UnbreakableBrick>()) block->LightBrickUp();
  }
  CheckLevelComplete();
  // Only the direction matters here, since the next regulation sets the speed again within a tenth
  // of a second of game time.
  CheckRbVelocityAngle();
  HitSound();
}

void Ball::CheckLevelComplete() {
  if (SceneValues::brokenBricks >= SceneValues::totalBricks && !SceneValues::isLevelComplete) {
    Delay(&Ball::LevelComplete, kLevelCompleteDelay);
  }
}

void Ball::Delay(void (Ball::*action)(), float seconds) {
  StartRoutine(Utilities::Delay([this, action] { (this->*action)(); }, seconds));
}

void Ball::Explode() {
  if (engine::GameObject* blast = Bomb.Get()) blast->SetActive(true);
  PlayAtRandomPitch(engine(), explosionSound, 0.8f, 1.5f);
  if (engine::ParticleSystem* burst = explosionParticles.Get()) burst->Play();
  Delay(&Ball::DisableBomb, kBlastSeconds);
}

void Ball::DisableBomb() {
  if (engine::GameObject* blast = Bomb.Get()) blast->SetActive(false);
}

void Ball::Burn() {
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->color = kBurningColor;
  // Zero width hides the trail without removing the component, so Extinguish can bring it back by
  // setting the width to 1.
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->widthMultiplier = 0;
  // About 1.32 times the normal size; Extinguish must set kScale again to undo it.
  gameObject().SetLocalScale({kBurningScale, kBurningScale, 1});
  if (engine::ParticleSystem* smoke = smokeParticles.Get()) smoke->Play();
  if (engine::ParticleSystem* sparks = sparkParticles.Get()) sparks->Play();
  if (engine::Light2D* light = fireLight.Get()) light->SetEnabled(true);
}

void Ball::Extinguish() {
  SetBallColor();
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->widthMultiplier = 1;
  gameObject().SetLocalScale({kScale, kScale, 1});
  if (engine::ParticleSystem* smoke = smokeParticles.Get()) smoke->Stop();
  if (engine::ParticleSystem* sparks = sparkParticles.Get()) sparks->Stop();
  if (engine::Light2D* light = fireLight.Get()) light->SetEnabled(false);
}

void Ball::BecomeBomb() {
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->color = kBombColor;
}

void Ball::ReturnFromBomb() {
  SetBallColor();
}

void Ball::EnableRouter() {
  if (engine::GameObject* control = router.Get()) control->SetActive(true);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(true);
}

void Ball::GoUp() {
  if (engine::Rigidbody2D* body = rb.Get()) {
    engine::Vec2 v = body->velocity();
    body->SetVelocity({v.x, std::fabs(v.y)});
  }
}

void Ball::FinishAllPowerUps() {
  RoundEvents::FinishAllPowerUps(scene());
}

void Ball::BreakBall(bool validate) {
  // A ball breaks once: a second floor contact in the same step must not count it again.
  if (broken_) return;
  broken_ = true;
  // Counted while this ball still has its tag, which is removed at the end. Of two balls, the
  // first to fall finds 2 and costs nothing; the second finds 1 and counts as the loss.
  if (validate && scene().FindAllWithTag("Ball").size() == 1 && gameObject().CompareTag("Ball")) {
    MarkLoss();
    FinishAllPowerUps();
    SceneValues::ballsLost += 1;
    // One's own levels spend no heart: a lost ball is served again.
    if (SceneValues::hearts <= 0 && !SceneValues::PlayedOwnLevel()) {
      // Hearts are read before one is spent: with 1 left the loss takes it and play goes on at 0,
      // and a loss at 0 ends up here.
      Delay(&Ball::GameOver, kGameOverDelay);
    } else {
      Delay(&Ball::SpendLive, kSpendLiveDelay);
    }
  }
  // The object must outlast its visible parts, because SpendLive runs on it after 1.5 s and
  // releases the new ball 1 s after that. A much shorter delay would leave the new ball without
  // its aiming control.
  Invoke("DestroyBall", kDestroyDelay, [this] { DestroyBall(); });
  StopRoutine(regulateBallSpeedC);
  // Resets the sprite and the trail, so it has to come before both are destroyed below.
  if (SceneValues::fireballRunning) Extinguish();

  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetVelocity({0, 0});
    body->SetKinematic(true);
  }
  if (engine::Collider2D* collider = collider2d.Get()) collider->SetEnabled(false);

  if (engine::ParticleSystem* shards = shardsParticles.Get()) shards->Play();
  PlayAtRandomPitch(engine(), breakSound, 1.3f, 1.8f);

  // A broken ball cannot be aimed any more.
  if (engine::GameObject* control = router.Get()) control->SetActive(false);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(false);
  // The shadow is an object of its own in the scene and would otherwise stay visible beside the
  // broken ball.
  if (engine::GameObject* shadow = ballShadowI.Get()) scene().Destroy(*shadow);
  if (engine::SpriteRenderer* renderer = sprite.Get()) scene().Destroy(*renderer);
  if (engine::Light2D* light = glow.Get()) scene().Destroy(*light);
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) scene().Destroy(*trail);
  // From here on the ball is left out of the count of balls in play and of the clean-up in
  // LevelComplete.
  gameObject().SetTag("Untagged");
}

void Ball::MarkLoss() {
  if (engine::AudioSource* sound = lostSound.Get()) sound->Play();
  const engine::Camera* camera = engine::Camera::Main(scene());
  if (!floorFlash || !camera) return;
  // Viewport height 0 is the bottom edge of the view, so the flash lies at the visible floor below
  // the ball's own x.
  float floor = camera->ViewportToWorldPoint({0, 0, 0}).y;
  scene().InstantiateAt(floorFlash, {gameObject().position().x, floor, 1});
}

void Ball::DestroyBall() {
  scene().Destroy(gameObject());
}

void Ball::SpendLive() {
  // A ball lost after the last brick broke costs nothing: the level completes instead.
  if (SceneValues::isLevelComplete || SceneValues::brokenBricks >= SceneValues::totalBricks) return;
  if (!SceneValues::PlayedOwnLevel()) {
    SceneValues::hearts -= 1;
    if (engine::GameObject* label = scene().Find("ui-number-of-hearts")) {
      if (auto* text = label->GetComponentInChildren<engine::TextLabel>()) {
        text->text = HeartsText(SceneValues::hearts);
      }
    }
    // Loads the stored data first and changes only the hearts, so the other saved values are
    // written back as they were.
    GameData data = GameDataManager::LoadData(engine());
    data.hearts = SceneValues::hearts;
    GameDataManager::SaveData(engine(), data);
  }

  RoundEvents::SwitchSpawner(scene(), false);
  if (engine::GameObject* paddle = scene().Find("platform")) {
    if (Platform* platform = paddle->GetComponent<Platform>()) platform->SetActivePursuer(false);
    engine::Vec3 at = paddle->localPosition();
    paddle->SetLocalPosition({kParkedPaddleX, at.y, 1});
  }
  // Called again although BreakBall already did so, because play went on for 1.5 s in between. It
  // comes before the new ball is made, as that ball's start reads the power-up flags.
  FinishAllPowerUps();

  engine::ObjectTemplate ballTemplate = engine().resources().Template("bricks/ball");
  if (ballTemplate) {
    instantiatedBallByLive = scene().InstantiateAt(ballTemplate, kWaitingPosition, 0).ref();
  }
  Invoke("EnableInstantiatedBallByLiveRouter", kNewBallRouterDelay,
         [this] { EnableInstantiatedBallByLiveRouter(); });
}

void Ball::EnableInstantiatedBallByLiveRouter() {
  engine::GameObject* made = instantiatedBallByLive.Get();
  Ball* ball = made ? made->GetComponent<Ball>() : nullptr;
  // Nothing to release when the template was missing or the new ball is already gone.
  if (!ball) return;
  // StartUp hides the aiming control and the hint, so EnableRouter has to follow it; the other way
  // round the ball could not be aimed.
  ball->StartUp();
  ball->EnableRouter();
}

void Ball::GameOver() {
  // The last brick may have broken during the second between the loss and this call, and then the
  // level counts as won.
  if (SceneValues::isLevelComplete || SceneValues::brokenBricks >= SceneValues::totalBricks) return;
  SceneValues::gameOver += 1;
  RoundEvents::SwitchSpawner(scene(), false);
  if (Platform* platform = PaddleTagged(scene())) platform->SetActivePursuer(false);
  engine::ObjectTemplate window =
      continueWindow ? continueWindow : engine().resources().Template("ui/continue-window");
  if (window) scene().Instantiate(window);
  TimeHandler::DoSlowMotion(engine());
}

void Ball::LevelComplete() {
  // Each contact after the last brick schedules another call, from any ball; the first to arrive
  // sets the flag and the others stop here.
  if (SceneValues::isLevelComplete) return;
  FinishAllPowerUps();
  if (Platform* platform = PaddleTagged(scene())) platform->SetActivePursuer(false);
  // Also cancels a SpendLive or GameOver still waiting for its delay, since both test this flag
  // first.
  SceneValues::isLevelComplete = true;
  if (engine::GameObject* paddle = scene().Find("platform")) {
    if (auto* collider = paddle->GetComponent<engine::PolygonCollider2D>()) {
      collider->SetEnabled(false);
    }
  }
  engine::ObjectTemplate window =
      levelPassedWindow ? levelPassedWindow : engine().resources().Template("ui/level-complete");
  if (window) scene().Instantiate(window);
  for (engine::GameObject* ball : scene().FindAllWithTag("Ball")) {
    // Removes only the behaviour and leaves the ball objects in the scene. This ball may be among
    // them, so the loop stays the last step.
    if (Ball* behaviour = ball->GetComponent<Ball>()) scene().Destroy(*behaviour);
  }
}

}  // namespace brickfall
