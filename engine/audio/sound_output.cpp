#include "engine/audio/sound_output.hpp"

#ifndef __EMSCRIPTEN__
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

bool SoundOutputPossible() {
  // A browser always has its Web Audio output.
  return true;
}

#else

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

/// Whether the kernel lists a sound card ("--- no soundcards ---" when it has none).
bool CardListed() {
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  return std::getline(cards, line) && line.find("no soundcards") == std::string::npos &&
         !line.empty();
}

}  // namespace

bool SoundOutputPossible() {
  if (Set("SDL_AUDIODRIVER") || Set("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::string folder = runtime;
    if (Exists(folder + "/pulse/native") || Exists(folder + "/pipewire-0")) return true;
  }
  return CardListed();
}

#endif

}  // namespace engine
