#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brickfall::protocol {

/// One level record of a cloud document.
struct CloudLevel {
  std::string id;  ///< a level id, such as "a001"
  bool passed = false;
  bool unlocked = false;
  std::array<float, 3> bgcolor{};  ///< red, green, blue on the 0–255 scale
  std::array<float, 3> bcolor{};
  float globallight = 0;
  bool glowball = false;
  int stars = 0;  ///< 0 to 5

  friend bool operator==(const CloudLevel&, const CloudLevel&) = default;
};

/// The progress record as a cloud slot holds it. A member missing from the text reads as zero,
/// false or empty.
struct CloudDocument {
  float sfxVolume = 0;  ///< 0 or 1
  int hearts = 0;
  std::string saveDate;  ///< "M/d/yyyy"
  int secondsPlayed = 0;
  std::vector<CloudLevel> levels;

  friend bool operator==(const CloudDocument&, const CloudDocument&) = default;
};

/// The document as compact JSON, ASCII only, members in a fixed order, floats in their shortest
/// single-precision round-trip form ("1.0", "0.34").
std::string WriteCloudDocument(const CloudDocument& document);

/// The document that `text` holds. Unknown members are ignored. None, with a message such as
/// "levels[3].id is not a string" in `error` (when given), for text that is not such a document:
/// larger than kMaxDocumentBytes, not JSON, not ASCII, members of the wrong type, or values out
/// of range.
std::optional<CloudDocument> ReadCloudDocument(std::string_view text, std::string* error);

/// "" when the document's levels are levels of the catalogue, at least one and each once; what
/// is wrong otherwise ("levels[2].id is not a level of this game").
std::string CatalogueLevelsProblem(const CloudDocument& document);

/// "" when at least one of the document's levels is a level of the catalogue, so that loading it
/// gives the player something; what is wrong otherwise ("the document holds no level of this
/// game"). Records of other ids are dropped by a load, not refused.
std::string LoadableLevelsProblem(const CloudDocument& document);

/// `value` as the cloud document writes it: the fewest significant digits that read back as the
/// same float, and at least one digit after the point unless an exponent is used.
std::string FormatCloudFloat(float value);

}  // namespace brickfall::protocol
