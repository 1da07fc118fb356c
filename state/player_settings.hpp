#pragma once

#include <optional>
#include <string>

#include "state/key_bindings.hpp"

namespace engine {
class Device;
}

namespace brickfall {

/// The player's settings beside the progress: what the settings screen changes. Kept in the
/// local save file only; the cloud document has no place for them, and loading or deleting
/// progress keeps them.
struct PlayerSettings {
  /// The language chosen ("de", "pt_BR", "en"); empty: the system's.
  std::string language;
  /// Loudness of the effects while the sound is on, 0 to 1.
  float effectsVolume = 1;
  /// Each brick colour carries a small shape of its own, on the bricks and their drops.
  bool brickMarks = false;
  /// Decorative motion stilled; none: as the system asks (a browser's prefers-reduced-motion).
  std::optional<bool> calmMotion;
  KeyBindings keys;

  friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;

  /// Whether decorative motion is stilled on `device`.
  bool CalmMotionOn(const engine::Device& device) const;
};

}  // namespace brickfall
