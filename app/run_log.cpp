/*
 * Splits the debug log between terminal and file by the same options: a log file name of "-" sends
 * info lines to the terminal and opens no file.
 */
#include "app/run_log.hpp"

namespace brickfall {

void LogToTerminal(engine::Engine& engine, const Options& options) {
  const bool everything = options.verbose || options.logFile == "-";
  engine.log().SetEcho(true);
  engine.log().SetEchoLevel(everything ? engine::Log::Level::kInfo : engine::Log::Level::kError);
}

bool OpenLogFile(engine::Engine& engine, const Options& options, std::string& error) {
  if (options.logFile == "-") return true;
  const bool named = !options.logFile.empty();
  const std::string path =
      named ? options.logFile : engine.device().DataDirectory() + "/" + kLogFileName;
  // The second argument is true only for the default file, not for a named one.
  if (engine.log().OpenFile(path, !named)) return true;
  error = "cannot write the log file " + path;
  return false;
}

}  // namespace brickfall
