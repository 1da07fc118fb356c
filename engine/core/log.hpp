#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The engine's debug log: plain lines at information, warning or error level. Lines go to
/// stderr (when echo is on), to an optional file, and into a buffer that tests and the state
/// dump read.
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
  /// Also append lines to this file; false when it cannot be opened.
  bool OpenFile(const std::string& path);

  static const char* LevelName(Level level);

 private:
  std::vector<Line> lines_;
  bool echo_ = true;
  std::FILE* file_ = nullptr;
};

}  // namespace engine
