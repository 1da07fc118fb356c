// The level file reader of the game and the level tool. Any bytes either give level objects or
// are refused; every number of an object given is finite and within the range the play field can
// take, and writing the objects and reading them back gives the same objects.

#include <cmath>
#include <cstdint>

#include "fuzz_check.hpp"
#include "level/level_file.hpp"

using brickfall::fuzz::Require;

namespace {

bool Usable(float value) {
  return std::isfinite(value) && std::fabs(value) <= brickfall::kMaxLevelMagnitude;
}

bool Usable(const std::optional<float>& value) {
  return !value || Usable(*value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brickfall::LevelFileContent content = brickfall::ReadLevelFile({data, data + size});
  if (!content.ok()) {
    Require(content.objects.empty(), "a refused file gives no objects");
    return 0;
  }
  for (const brickfall::LevelObjectData& o : content.objects) {
    Require(Usable(o.objPosX) && Usable(o.objPosY) && Usable(o.objScaleX) && Usable(o.objScaleY) &&
                Usable(o.objScaleZ) && Usable(o.puPosX) && Usable(o.puPosY) && Usable(o.puScaleX) &&
                Usable(o.puScaleY) && Usable(o.puScaleZ) && Usable(o.movingSpeed),
            "every number is finite and in range");
  }
  brickfall::LevelFileContent again =
      brickfall::ReadLevelFile(brickfall::WriteLevelFile(content.objects));
  Require(again.ok(), "objects read are written readable");
  Require(again.objects == content.objects, "objects read are written back the same");
  return 0;
}
