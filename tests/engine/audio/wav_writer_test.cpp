/*
 * Writes a four-sample clip to a temporary file and reads the raw bytes back to check the header
 * fields and sample values.
 */
#include "engine/audio/wav_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

TEST(WavWriter, WritesMono16BitPcmWithClampedSamples) {
  const std::string path = testing::TempDir() + "wav_writer_test.wav";
  ASSERT_TRUE(WriteWav(path, AudioClip{"test", {0.0f, 0.5f, -1.0f, 2.0f}}));
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  // Joins two bytes, low byte first as WAV stores them. The unsigned casts keep a byte of 0x80 or
  // more from spreading its sign into the upper bits.
  auto word = [&](std::size_t at) {
    return std::int16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
  };
  EXPECT_EQ(word(22), 1);      // channels
  EXPECT_EQ(word(34), 16);     // bits
  // Samples follow the 44-byte header at two bytes each, so offset 46 is the second one: 0.5 *
  // 32767 = 16383.5, rounded to 16384.
  EXPECT_EQ(word(46), 16384);  // 0.5
  EXPECT_EQ(word(48), -32767);
  EXPECT_EQ(word(50), 32767);  // 2 clamped to full scale
  EXPECT_FALSE(WriteWav("/nonexistent-folder/x.wav", AudioClip{}));
}

}  // namespace
}  // namespace engine
