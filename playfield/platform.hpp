#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace brickfall {

/// The paddle, the object named "platform" and tagged "Platform". It bounces balls by physics
/// alone; this behaviour switches its pursuit of the pointer on and off, shows the name of a
/// caught capsule and sounds a caught drop.
class Platform : public engine::Component {
 public:
  /// Seconds of real time the power-up name stays up; a window over the field ends it sooner.
  static constexpr double kNameSeconds = 2;
  /// Pitch range of the drop pick-up sound.
  static constexpr float kPickPitchMin = 0.25f;
  static constexpr float kPickPitchMax = 0.7f;
  /// The name label's backing (a child of `powerUpName`) and how wide it is for a name of n
  /// characters: kNamePad + n × kNameCharWidth canvas units.
  static constexpr const char* kNameBacking = "power-up-name-backing";
  static constexpr float kNamePad = 70;
  static constexpr float kNameCharWidth = 33;
  /// Room the name keeps from the screen's sides, canvas units.
  static constexpr float kNameMargin = 16;

  /// The paddle's gun, switched on and off by the bullets effect.
  engine::Ref<engine::GameObject> bulletsPU;
  /// The power-up name label: a text label among its children and an animator with the float
  /// "speed".
  engine::Ref<engine::GameObject> powerUpName;
  engine::Ref<engine::AudioSource> pickDropSound;
  /// Capsule sprite name to displayed name; rebuilt on each use.
  std::map<std::string, std::string> powerUpNames;

  /// Switches the paddle's collider and the pointer pursuit of its parent together: off, the
  /// paddle neither moves nor catches anything, and nothing bounces off it.
  void SetActivePursuer(bool enabled);
  void OnTriggerEntered(engine::GameObject& other) override;

 private:
  void ShowPowerUpName(engine::GameObject& powerUp);
  void DisablePowerUpName();
};

}  // namespace brickfall
