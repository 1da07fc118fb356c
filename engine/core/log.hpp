#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log_file.hpp"

namespace engine {

/// The engine's debug log: plain lines at information, warning or error level. Lines go to
/// stderr (when echo is on, from the echo level up), to an optional file (bounded, LogFile), and
/// into a buffer that tests and the state dump read. Every line is cleaned first: control
/// characters are dropped (a line cannot move the terminal's cursor, ring its bell or start a
/// line of its own) and a line longer than kMaxLineBytes is cut. The buffer keeps only the latest
/// lines, within kMaxKeptLines and kMaxKeptBytes, so a long run does not grow it without end.
class Log {
 public:
  enum class Level { kInfo, kWarning, kError };

  struct Line {
    Level level;
    std::string text;
  };

  /// The longest line written, bytes; a longer one ends with " [... N bytes in all]".
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  /// Lines and bytes of text the buffer keeps at most; older lines go first.
  static constexpr std::size_t kMaxKeptLines = 4096;
  static constexpr std::size_t kMaxKeptBytes = 4 * 1024 * 1024;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text) { Write(Level::kInfo, text); }
  void Warning(std::string_view text) { Write(Level::kWarning, text); }
  void Error(std::string_view text) { Write(Level::kError, text); }
  void Write(Level level, std::string_view text);

  /// The lines kept, oldest first.
  const std::deque<Line>& lines() const { return lines_; }
  /// How many kept lines hold exactly `text`.
  int Count(std::string_view text) const;
  /// Whether some kept line contains `fragment`.
  bool Contains(std::string_view fragment) const;

  /// Echo lines to stderr (on by default).
  void SetEcho(bool echo) { echo_ = echo; }
  /// Echo only lines at `lowest` or above (every line by default).
  void SetEchoLevel(Level lowest) { echoLevel_ = lowest; }
  /// Also append lines to this file, bounded as LogFile keeps it: emptied first, or with the
  /// previous file kept as "<path>.1" when `keepPrevious`; false when it cannot be written.
  bool OpenFile(const std::string& path, bool keepPrevious = false);

  static const char* LevelName(Level level);
  /// `text` as a line of the log: without control characters (C0, DEL and the C1 controls
  /// U+0080 to U+009F), cut at kMaxLineBytes.
  static std::string Clean(std::string_view text);

 private:
  std::deque<Line> lines_;
  std::size_t keptBytes_ = 0;
  bool echo_ = true;
  Level echoLevel_ = Level::kInfo;
  std::unique_ptr<LogFile> file_;
};

}  // namespace engine
