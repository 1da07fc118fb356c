#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A line or block of user-interface text.
class TextLabel final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kTextLabel;
  TextLabel() : Component(kKind) {}

  enum class Alignment { kLeft, kCenter, kRight };

  std::string text;
  Color color{1, 1, 1, 1};
  /// Height of a line in canvas units (the canvas is laid out for 1080 × 1920).
  float fontSize = 48;
  Alignment alignment = Alignment::kCenter;
  bool bold = false;
  /// Whether the pointer over the label's rectangle counts as being over the user interface.
  bool raycastTarget = true;
};

}  // namespace engine
