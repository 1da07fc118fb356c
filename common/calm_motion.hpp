#pragma once

#include "engine/animation/animations.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Calm motion, the player's choice (or the system's, a browser's prefers-reduced-motion): the
/// decorative motion is stilled — the background figures, the title bricks' wave and bobbing,
/// the top messages' slide, dialogs sliding in and the bursts of particles — while what play
/// needs (ball, paddle, drops, capsules) moves as always.
struct CalmMotion {
  /// Whether calm motion is on now.
  static bool On(const engine::Engine& engine);

  /// Background figures: laid out as after `seconds` of drifting, and then held there while
  /// calm, drifting on otherwise.
  static void StartFigures(const engine::Engine& engine, engine::ParticleSystem& figures,
                           float seconds);
  /// A burst of particles kept small while calm: a third of the particles, at half speed and
  /// two thirds of their life, so they stay near where they start.
  static void Soften(const engine::Engine& engine, engine::ParticleSystem& burst);
  /// A dialog or section that slides in and out: while calm it only fades.
  static engine::Animations::ShowLeaveStyle Style(const engine::Engine& engine,
                                                  engine::Animations::ShowLeaveStyle style = {});
};

}  // namespace brickfall
