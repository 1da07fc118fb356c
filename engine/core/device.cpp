/*
 * Settles where files are kept and reads the local clock. The constructor only chooses and trims
 * the path; the first DataDirectory or DataDirectoryUsable call creates the folder and remembers
 * the outcome.
 */
#include "engine/core/device.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

// "/data//" becomes "/data", while a lone "/" stays.
Device::Device(std::string dataDirectory)
    : dataDirectory_(dataDirectory.empty() ? DefaultDataDirectory() : std::move(dataDirectory)) {
  while (dataDirectory_.size() > 1 && dataDirectory_.back() == '/') dataDirectory_.pop_back();
}

const std::string& Device::DataDirectory() const {
  if (!prepared_) {
    // Set before the attempt, so a failed creation is not retried.
    prepared_ = true;
    std::error_code error;
    std::filesystem::create_directories(dataDirectory_, error);
    usable_ = std::filesystem::is_directory(dataDirectory_, error);
  }
  return dataDirectory_;
}

bool Device::DataDirectoryUsable() const {
  DataDirectory();
  return usable_;
}

LocalDateTime Device::SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string Device::DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/brickfall";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/brickfall";
  }
  return "./brickfall-data";
}

}  // namespace engine
