#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/device.hpp"
#include "state/game_data.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Largest document --import-save reads; the game's own documents take a few tens of kilobytes.
constexpr std::size_t kMaxImportBytes = 4 * 1024 * 1024;

/// The record that importing `document` stores, built the way a cloud load builds it: a new
/// record of the catalogue with the document's hearts, date and play time, the document's
/// passed, unlocked and stars copied by id into each catalogue level, and the device's own
/// effects volume `deviceVolume`. None, with the reason in `error`, for a document the game could
/// not keep: not a cloud document, no level records, a record without an id, an id that is not
/// a level of the catalogue or that appears twice, or a save date that is not a date.
std::optional<GameData> ImportedRecord(const std::string& document, float deviceVolume,
                                       const engine::LocalDateTime& today, std::string* error);

/// Prints the saved progress as it stands (its own date and play time) as a cloud document to
/// `out`, changing nothing: with no save yet, the record a first start would make. A save that
/// cannot be read is told to `errors` (exit code 1). Returns the process exit code.
int ExportSave(engine::Engine& engine, std::ostream& out, std::ostream& errors);
/// The same on the standard output and error.
int ExportSave(engine::Engine& engine);

/// Replaces the saved progress by ImportedRecord of the cloud document in `path`, after keeping
/// the old save file as "brick.data.bak" (written as safely as the save). A file or document
/// that cannot be used changes nothing (exit code 1, the reason told to `errors`). Returns the
/// process exit code.
int ImportSave(engine::Engine& engine, const std::string& path, std::ostream& out,
               std::ostream& errors);
/// The same on the standard output and error.
int ImportSave(engine::Engine& engine, const std::string& path);

}  // namespace brickfall
