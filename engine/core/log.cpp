#include "engine/core/log.hpp"

namespace engine {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::Write(Level level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    std::fflush(file_);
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

bool Log::OpenFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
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
