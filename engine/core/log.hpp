#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log_file.hpp"

namespace engine {

/// The engine's debug log: plain lines at information, warning or error level. Lines go to
/// stderr (when echo is on, from the echo level up), to an optional file (bounded, LogFile), and
/// into a buffer that tests and the state dump read.
class Log {
 public:
  enum class Level { kInfo, kWarning, kError };

  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text) { Write(Level::kInfo, text); }
  void Warning(std::string_view text) { Write(Level::kWarning, text); }
  void Error(std::string_view text) { Write(Level::kError, text); }
  void Write(Level level, std::string_view text);

  /// Every line written so far, oldest first.
  const std::vector<Line>& lines() const { return lines_; }
  /// How many lines hold exactly `text`.
  int Count(std::string_view text) const;
  /// Whether some line contains `fragment`.
  bool Contains(std::string_view fragment) const;

  /// Echo lines to stderr (on by default).
  void SetEcho(bool echo) { echo_ = echo; }
  /// Echo only lines at `lowest` or above (every line by default).
  void SetEchoLevel(Level lowest) { echoLevel_ = lowest; }
  /// Also append lines to this file, bounded as LogFile keeps it: emptied first, or with the
  /// previous file kept as "<path>.1" when `keepPrevious`; false when it cannot be written.
  bool OpenFile(const std::string& path, bool keepPrevious = false);

  static const char* LevelName(Level level);

 private:
  std::vector<Line> lines_;
  bool echo_ = true;
  Level echoLevel_ = Level::kInfo;
  std::unique_ptr<LogFile> file_;
};

}  // namespace engine
