#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {

Log::~Log() = default;

void Log::Write(Level level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  if (echo_ && level >= echoLevel_) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  }
  if (file_) {
    std::string line;
    line.reserve(text.size() + 12);
    line.append("[").append(LevelName(level)).append("] ").append(text);
    file_->Append(line);
  }
}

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
