#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/blend_mode.hpp"

namespace engine {

/// Emits, moves and fades small pictures: sparks, smoke, shards, the background's floating
/// specks. The simulation runs in game time, advanced by the renderer after the frame's updates,
/// and draws from its own random stream, seeded from the engine's when the component is created,
/// so a run with the same seed gives the same particles. Positions are in world units; with
/// `worldSpace` particles stay where they were emitted when the object moves.
class ParticleSystem final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kParticleSystem;
  ParticleSystem() : Component(kKind) {}

  enum class Shape { kPoint, kCircle, kBox };

  /// A number of particles emitted at once, `time` seconds into each cycle.
  struct Burst {
    float time = 0;
    int count = 0;
  };

  /// One live particle.
  struct Particle {
    Vec2 position;  ///< world units (relative to the object when not `worldSpace`)
    Vec2 velocity;  ///< world units per second
    float age = 0;  ///< seconds of game time
    float lifetime = 1;
    float size = 0.1f;   ///< world units
    float rotation = 0;  ///< degrees
    Color color;
  };

  // Emission.
  /// Particles emitted per second of game time while playing.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  /// Seconds of one emission cycle.
  float duration = 5;
  /// Whether emission starts over after each cycle; otherwise it ends after one.
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 1000;

  // Each new particle.
  float startLifetimeMin = 1, startLifetimeMax = 1;  ///< seconds
  float startSpeedMin = 1, startSpeedMax = 1;        ///< world units per second
  float startSizeMin = 0.1f, startSizeMax = 0.1f;    ///< world units
  float startRotationMin = 0, startRotationMax = 0;  ///< degrees
  /// Direction of travel, degrees counter-clockwise from the object's right axis, and the
  /// spread around it (360: every way).
  float direction = 90;
  float spread = 360;
  Shape shape = Shape::kPoint;
  /// Radius of the circle shape, world units.
  float shapeRadius = 1;
  /// Width and height of the box shape, world units.
  Vec2 shapeSize{1, 1};
  /// Acceleration of every particle, world units per second squared.
  Vec2 gravity{0, 0};
  bool worldSpace = true;

  // Looks over a particle's life: the start colour is multiplied by a fade from white to
  // `endColor`, after a fade-in over the first `fadeIn` fraction of the life; the size goes
  // from the start size to it × `endSize`.
  Color endColor{1, 1, 1, 0};
  float fadeIn = 0;
  float endSize = 1;

  // Drawing.
  /// The picture of a particle; empty draws a soft round dot.
  Sprite sprite;
  int sortingOrder = 0;
  bool lit = true;
  BlendMode blend = BlendMode::kAlpha;

  /// Sets the start colour: each particle takes `a` or `b`, one of the two at random.
  void SetStartColor(Color a, Color b) {
    startColorMin_ = a;
    startColorMax_ = b;
  }
  void SetStartColor(Color color) { SetStartColor(color, color); }
  Color startColorMin() const { return startColorMin_; }
  Color startColorMax() const { return startColorMax_; }

  /// While set, the frames do not advance the system: its particles stay where they are, drawn
  /// as they are (Simulate still moves it).
  bool still = false;

  /// Starts emitting (a system already playing goes on as it is).
  void Play();
  /// Stops emitting; live particles live out their lives.
  void Stop();
  /// Stops emitting and removes every particle.
  void Clear();
  /// True from Play until Stop, or until a system that does not loop has ended its cycle and its
  /// last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// Advances the simulation by `seconds` at once, in steps of `kSimulateStep`, emitting as
  /// though playing; whether it plays afterwards is as before.
  void Simulate(float seconds);
  /// Advances by one frame of `seconds` game time (the renderer calls it).
  void Advance(float seconds);

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return int(particles_.size()); }

  /// Longest step of one advance, seconds of game time.
  static constexpr float kSimulateStep = 1.0f / 30.0f;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Step(float seconds, bool emit);
  void Spawn();

  Color startColorMin_{1, 1, 1, 1};
  Color startColorMax_{1, 1, 1, 1};
  std::uint32_t seed_ = 5489u;  // of the system's random stream
  std::unique_ptr<Random> random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
