#pragma once

#include <string>

namespace brickfall {

/// The hearts count as every hearts display shows it: "x{0}" (x3 for three hearts).
inline std::string HeartsText(int hearts) {
  std::string text = "x";
  text += std::to_string(hearts);
  return text;
}

}  // namespace brickfall
