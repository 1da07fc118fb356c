// What --import-save stores. Any document either gives a record or is refused with a reason; an
// accepted import holds exactly the catalogue's levels in catalogue order with the device's
// volume, it gives a save file that loads back to the same record, and importing its own export
// gives it again.

#include <cstdint>
#include <string>

#include "app/save_transfer.hpp"
#include "fuzz_check.hpp"
#include "state/cloud_record.hpp"
#include "state/level_data.hpp"
#include "state/save_file_codec.hpp"

using brickfall::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<brickfall::LevelData> catalogue =
      brickfall::LevelData::CreateDefaultLevelsData();
  const engine::LocalDateTime today{2024, 3, 7, 10, 30, 0};
  const float volume = size % 2 ? 0.0f : 1.0f;
  std::string error;
  std::optional<brickfall::GameData> record = brickfall::ImportedRecord(
      std::string(reinterpret_cast<const char*>(data), size), volume, today, &error);
  if (!record) {
    Require(!error.empty(), "a refused import says why");
    return 0;
  }
  Require(record->sfxVolume == volume, "the device's volume is kept");
  Require(record->levels.size() == catalogue.size(), "the record holds the catalogue");
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const brickfall::LevelData& level = record->levels[i];
    const brickfall::LevelData& built = catalogue[i];
    Require(level.id == built.id && level.bgcolor == built.bgcolor &&
                level.bcolor == built.bcolor && level.globallight == built.globallight &&
                level.glowball == built.glowball,
            "each level keeps the catalogue's id, colours and light");
  }
  std::optional<brickfall::GameData> saved =
      brickfall::SaveFileCodec::Decode(brickfall::SaveFileCodec::Encode(*record), &error);
  Require(saved.has_value(), "an accepted import is saved readable");
  Require(*saved == *record, "an accepted import loads back the same");
  std::optional<brickfall::GameData> again =
      brickfall::ImportedRecord(brickfall::ToCloudDocument(*record), volume, today, &error);
  Require(again && *again == *record, "importing an export gives the same record");
  return 0;
}
