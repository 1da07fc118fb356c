#pragma once

#include <optional>
#include <string>

#include "state/game_data.hpp"

namespace brickfall {

/// The progress record as the cloud document: compact JSON in ASCII.
std::string ToCloudDocument(const GameData& data);

/// Reads a cloud document; none (and a message in `error`) when it is not one.
std::optional<GameData> FromCloudDocument(const std::string& text, std::string* error);

}  // namespace brickfall
