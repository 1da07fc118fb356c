/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and hands it to
 * AtomicFile in one piece.
 */
#include "engine/audio/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/atomic_file.hpp"

namespace engine {
namespace {

// WAV numbers are little-endian; writing byte by byte gives that order on any processor.
void PutU16(std::string& out, std::uint16_t value) {
  out.push_back(char(value & 0xff));
  out.push_back(char(value >> 8));
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xff));
}

}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBits = 16;
  constexpr std::uint32_t kBytesPerFrame = kChannels * kBits / 8;
  const auto dataBytes = std::uint32_t(clip.samples.size() * kBytesPerFrame);

  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44.
  PutU32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  PutU32(bytes, 16);  // size of the format chunk
  PutU16(bytes, 1);   // PCM
  PutU16(bytes, kChannels);
  PutU32(bytes, AudioClip::kSampleRate);
  PutU32(bytes, AudioClip::kSampleRate * kBytesPerFrame);
  PutU16(bytes, kBytesPerFrame);
  PutU16(bytes, kBits);
  bytes += "data";
  PutU32(bytes, dataBytes);
  for (float sample : clip.samples) {
    // NaN and infinities become silence, since rounding them to an integer has no defined result.
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends within 16 bits: -1 gives -32767.
    PutU16(bytes, std::uint16_t(std::int16_t(std::lround(clamped * 32767.0f))));
  }

  return AtomicFile::WriteText(path, bytes, nullptr, AtomicFile::Access::kShared);
}

}  // namespace engine
