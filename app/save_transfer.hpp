#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace brickfall {

/// Prints the saved progress as it stands (its own date and play time) as a cloud document.
/// Returns the process exit code.
int ExportSave(engine::Engine& engine);

/// Replaces the saved progress by the cloud document in `path`, keeping the old save file as
/// "brick.data.bak". A document that is not valid changes nothing. Returns the exit code.
int ImportSave(engine::Engine& engine, const std::string& path);

}  // namespace brickfall
