#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A 2D light shading the world's sprites, particles and trails (never the user interface). A
/// global light lights the whole view evenly; a point light lights a disc around its object,
/// fully inside `pointLightInnerRadius` and fading smoothly to nothing at
/// `pointLightOuterRadius`. A scene with no global light is drawn unlit. The component's switch
/// turns the light on and off.
class Light2D final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kLight2D;
  Light2D() : Component(kKind) {}

  enum class Type { kGlobal, kPoint };

  Type type = Type::kPoint;
  Color color{1, 1, 1, 1};
  /// Multiplies `color`; 1 is full light.
  float intensity = 1;
  /// World units from the light's centre to where its light ends.
  float pointLightOuterRadius = 1;
  /// World units from the centre within which the light is at full strength.
  float pointLightInnerRadius = 0;
};

}  // namespace engine
