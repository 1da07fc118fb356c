// The cloud document reader. Any text either gives a record or is refused with a reason; a
// record it gives holds no NUL character, and writing it as a document and reading that back
// gives the same record.

#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "state/cloud_record.hpp"

using brickfall::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<brickfall::GameData> record =
      brickfall::FromCloudDocument(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!record) {
    Require(!error.empty(), "a refused document says why");
    return 0;
  }
  Require(record->saveDate.find('\0') == std::string::npos, "the date holds no NUL");
  for (const brickfall::LevelData& level : record->levels) {
    Require(level.id.find('\0') == std::string::npos, "no id holds a NUL");
  }
  std::optional<brickfall::GameData> again =
      brickfall::FromCloudDocument(brickfall::ToCloudDocument(*record), &error);
  Require(again.has_value(), "a record read is written as a readable document");
  Require(*again == *record, "a record read is written back the same");
  return 0;
}
