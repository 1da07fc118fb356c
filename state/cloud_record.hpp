#pragma once

#include <optional>
#include <string>

#include "protocol/cloud_document.hpp"
#include "state/game_data.hpp"

namespace brickfall {

/// The progress record as a cloud document and back: every member the document has, the
/// first-play hint (which it has not) left out.
protocol::CloudDocument ToCloudRecord(const GameData& data);
GameData FromCloudRecord(const protocol::CloudDocument& document);

/// The progress record as the cloud slot holds it (protocol::WriteCloudDocument).
std::string ToCloudDocument(const GameData& data);

/// The record that a cloud document describes; none, with the reason in `error` (when given),
/// for text that is not one (protocol::ReadCloudDocument).
std::optional<GameData> FromCloudDocument(const std::string& text, std::string* error);

/// The cloud game that `text` holds as a device would load it: only its records of levels of the
/// catalogue, the first of each id, in the document's order. None, with the reason in `error`
/// (when given), for text that is not a cloud document or holds no level of the catalogue.
std::optional<GameData> ReadCloudGame(const std::string& text, std::string* error);

}  // namespace brickfall
