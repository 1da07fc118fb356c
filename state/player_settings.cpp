/*
 * Settles calm motion: the player's own choice wins, else the device's preference.
 */
#include "state/player_settings.hpp"

#include "engine/core/device.hpp"

namespace brickfall {

bool PlayerSettings::CalmMotionOn(const engine::Device& device) const {
  return calmMotion.value_or(device.PrefersReducedMotion());
}

}  // namespace brickfall
