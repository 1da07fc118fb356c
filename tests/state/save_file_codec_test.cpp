#include "state/save_file_codec.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brickfall {
namespace {

std::uint32_t BitwiseCrc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

TEST(SaveFileCodec, ChecksumIsTheStandardCrc32AtEveryLength) {
  const std::string check = "123456789";
  EXPECT_EQ(SaveFileCodec::Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), 9}),
            0xCBF43926u);
  std::vector<std::uint8_t> bytes;
  for (int length = 0; length < 40; ++length) {
    EXPECT_EQ(SaveFileCodec::Crc32(bytes), BitwiseCrc32(bytes)) << length;
    bytes.push_back(std::uint8_t(length * 37 + 11));
  }
}

}  // namespace
}  // namespace brickfall
