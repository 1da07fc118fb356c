#pragma once

#include <optional>
#include <string>

#include "state/game_data.hpp"

namespace brickfall {

/// The progress record as the cloud slot holds it: compact JSON, ASCII only, members in a fixed
/// order, floats in their shortest single-precision round-trip form ("1.0", "0.34").
std::string ToCloudDocument(const GameData& data);

/// The record that a cloud document describes. Unknown members are ignored and missing ones
/// stay at zero, false or empty. None, with a message such as "levels[3].id is not a string" in
/// `error` (when given), for text that is not such a document: not JSON, not ASCII, members of
/// the wrong type, or values out of range.
std::optional<GameData> FromCloudDocument(const std::string& text, std::string* error);

/// `value` as the cloud document writes it: the fewest significant digits that read back as the
/// same float, and at least one digit after the point unless an exponent is used.
std::string FormatCloudFloat(float value);

}  // namespace brickfall
