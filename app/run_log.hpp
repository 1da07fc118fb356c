#pragma once

#include <string>

#include "app/options.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

/// The name of the debug log in the data folder.
inline constexpr const char* kLogFileName = "brickfall.log";

/// The terminal's share of the debug log: errors only, unless --verbose or --log - asks for
/// every line.
void LogToTerminal(engine::Engine& engine, const Options& options);

/// The file's share: every line, to the file --log names, or else to brickfall.log in the data
/// folder, whose run before is kept as brickfall.log.1; both bounded and rotated as LogFile
/// keeps them. Nothing with --log -. False, with `error` set, when the file cannot be written.
bool OpenLogFile(engine::Engine& engine, const Options& options, std::string& error);

}  // namespace brickfall
