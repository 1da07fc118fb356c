// The text level picture parser of the level tool. Any text either gives a picture or is refused
// with a message; a picture's numbers are finite and in range, and a picture that fits the field
// builds a level file that the game reads back.

#include <cmath>
#include <cstdint>
#include <string>

#include "level_build_check.hpp"
#include "protocol/catalogue_levels.hpp"
#include "protocol/level_picture.hpp"

using brickfall::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brickfall::protocol::PictureError error;
  std::optional<brickfall::protocol::LevelPicture> picture = brickfall::protocol::ParseLevelPicture(
      std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!picture) {
    Require(!error.message.empty(), "a refused picture says why");
    return 0;
  }
  for (const brickfall::protocol::MovingRow& moving : picture->movingRows) {
    Require(std::isfinite(moving.speed) && moving.speed > 0 && moving.speed <= 10,
            "a moving row's speed is finite, above 0 and at most 10");
    Require(moving.row >= 0 && moving.row < picture->rows(), "a moving row is in the grid");
  }
  if (picture->light) {
    auto [row, column] = *picture->light;
    Require(std::isfinite(row) && row >= 0 && row <= brickfall::protocol::kMaxPictureRows &&
                std::isfinite(column) && column >= 0 &&
                column <= brickfall::protocol::kMaxPictureColumns,
            "the light lies within the field's grid");
  }
  Require(!picture->look || brickfall::protocol::IsCatalogueLevelId(*picture->look),
          "a look names a catalogue level");
  brickfall::fuzz::RequireBuildsReadably(*picture);
  return 0;
}
