/*
 * Cleans each message once and hands the result to stderr, the optional file and a bounded buffer
 * in memory. The echo level limits stderr alone; the file and the buffer receive every level.
 * Searches look at the buffer, so they cannot find lines already dropped from it.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

Log::~Log() = default;

std::string Log::Clean(std::string_view text) {
  std::string clean;
  clean.reserve(std::min(text.size(), kMaxLineBytes));
  std::size_t i = 0;
  for (; i < text.size() && clean.size() < kMaxLineBytes; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    // U+0080 to U+009F in UTF-8: terminals read some of them (U+009B) as the start of a command.
    if (byte == 0xC2 && i + 1 < text.size()) {
      auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    clean.push_back(char(byte));
  }
  // Input left over means the limit stopped the loop. 70000 plain bytes keep 65536 and then name
  // 70000, so the result is slightly longer than kMaxLineBytes.
  if (i < text.size()) clean += " [... " + std::to_string(text.size()) + " bytes in all]";
  return clean;
}

void Log::Write(Level level, std::string_view text) {
  std::string line = Clean(text);
  if (echo_ && level >= echoLevel_) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
  }
  if (file_) {
    std::string entry;
    entry.reserve(line.size() + 12);
    entry.append("[").append(LevelName(level)).append("] ").append(line);
    file_->Append(entry);
  }
  keptBytes_ += line.size();
  lines_.push_back({level, std::move(line)});
  // keptBytes_ must match the text in lines_. The byte limit spares the newest line, so the buffer
  // is never emptied here.
  while (lines_.size() > kMaxKeptLines || (keptBytes_ > kMaxKeptBytes && lines_.size() > 1)) {
    keptBytes_ -= lines_.front().text.size();
    lines_.pop_front();
  }
}

// Compares with cleaned text, so a search text containing a tab matches nothing.
int Log::Count(std::string_view text) const {
  int count = 0;
  for (const Line& line : lines_) count += line.text == text;
  return count;
}

bool Log::Contains(std::string_view fragment) const {
  for (const Line& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

bool Log::OpenFile(const std::string& path, bool keepPrevious) {
  auto file = std::make_unique<LogFile>();
  if (!file->Open(path, keepPrevious ? LogFile::Start::kKeepPrevious : LogFile::Start::kEmpty)) {
    // A failed open also ends logging to the file used before.
    file_.reset();
    return false;
  }
  file_ = std::move(file);
  return true;
}

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::kInfo:
      return "info";
    case Level::kWarning:
      return "warning";
    case Level::kError:
      return "error";
  }
  return "info";
}

}  // namespace engine
