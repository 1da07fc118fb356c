#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

/// Writes `clip` as a mono 16-bit PCM WAV file at the clip's sample rate, samples clamped to
/// [-1, 1]; false when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
