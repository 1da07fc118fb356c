// The save file reader. Any bytes either give a record or are refused; a record it gives holds
// ids and a date without NUL bytes and no level without an id, and writing it and reading it
// back gives the same record. The input is tried as it is and sealed with its checksum, so that
// mutations also reach what lies behind the checksum.

#include <cstdint>
#include <cstring>

#include "fuzz_check.hpp"
#include "state/save_file_codec.hpp"

using brickfall::fuzz::Require;

namespace {

void Check(std::span<const std::uint8_t> bytes) {
  std::optional<brickfall::GameData> record = brickfall::SaveFileCodec::Decode(bytes, nullptr);
  if (!record) return;
  Require(record->saveDate.find('\0') == std::string::npos, "the date holds no NUL byte");
  for (const brickfall::LevelData& level : record->levels) {
    Require(!level.id.empty(), "every level record has an id");
    Require(level.id.find('\0') == std::string::npos, "no id holds a NUL byte");
  }
  std::optional<brickfall::GameData> again =
      brickfall::SaveFileCodec::Decode(brickfall::SaveFileCodec::Encode(*record), nullptr);
  Require(again.has_value(), "a record read is written readable");
  Require(*again == *record, "a record read is written back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  Check(bytes);
  Check(brickfall::SaveFileCodec::Seal(bytes));
  return 0;
}
