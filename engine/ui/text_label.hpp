#pragma once

#include <string>
#include <vector>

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

  /// The painter's notes of how it fitted the text to its box last (the size it drew it at, its
  /// lines, whether they fit), kept so that a text that stays the same is not laid out again.
  /// Only the painter reads and writes them.
  struct LaidOut {
    const void* font = nullptr;
    std::string text;
    int pixelSize = 0;
    float width = 0;
    float height = 0;
    int fittedSize = 0;
    bool fits = true;
    std::vector<std::u32string> lines;
  };
  mutable LaidOut laidOut;
};

}  // namespace engine
