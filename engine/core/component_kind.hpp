#pragma once

#include <cstdint>

namespace engine {

/// The engine components that per-frame work looks for in every frame: drawing, the user
/// interface and the camera. Each such class says its kind once, in its constructor, so the
/// scene can keep a list of each kind as components come and go, and lookups need no
/// `dynamic_cast`. Every other component is `kOther`.
enum class ComponentKind : std::uint8_t {
  kOther,
  kCamera,
  kSpriteRenderer,
  kParticleSystem,
  kTrailRenderer,
  kLight2D,
  kCanvas,
  kRectTransform,
  kImage,
  kTextLabel,
  kShadow,
  kRectMask2D,
  kButton,
  kScrollRect,
};

/// How many kinds there are, `kOther` included.
inline constexpr int kComponentKinds = int(ComponentKind::kScrollRect) + 1;

}  // namespace engine
