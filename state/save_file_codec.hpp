#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/game_data.hpp"

namespace brickfall {

/// The byte layout of the local save file: the progress record as a FlatBuffers buffer with the
/// identifier "BFSV", followed by a four-byte little-endian CRC-32 of that buffer. The checksum
/// catches damage that still verifies as a buffer, such as a changed digit of a level id.
class SaveFileCodec {
 public:
  /// Most level records a readable file may hold; the catalogue has a few hundred.
  static constexpr std::size_t kMaxLevels = 10000;
  /// Largest file worth reading; a full record takes a few tens of kilobytes.
  static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

  /// The file content for `data`, every field included.
  static std::vector<std::uint8_t> Encode(const GameData& data);

  /// The record held by `bytes`, or none (with the reason in `error`, when given) when they are
  /// not a whole, undamaged progress record.
  static std::optional<GameData> Decode(std::span<const std::uint8_t> bytes, std::string* error);

  /// `buffer` with its checksum appended: a FlatBuffers buffer made into file content.
  static std::vector<std::uint8_t> Seal(std::span<const std::uint8_t> buffer);

  /// CRC-32 (the polynomial of zip and PNG) of `bytes`.
  static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
};

}  // namespace brickfall
