/*
 * Converts level objects to and from a FlatBuffers level file. Writing builds one table per object
 * and stamps the file identifier. Reading checks in order the identifier, the buffer's structure,
 * the presence of the list and the numbers of each record; the first failure returns an error text
 * and no objects, never a partial level. Optional fields stay absent in both directions, so an
 * unset value is not confused with zero or an empty string.
 */
#include "level/level_file.hpp"

#include <cmath>
#include <utility>

#include "level/level_file_generated.h"

namespace brickfall {

namespace fb = levelfile;

namespace {

// A missing string becomes an unset value, while a stored empty string stays an empty string.
std::optional<std::string> ReadString(const flatbuffers::String* text) {
  if (!text) return std::nullopt;
  return text->str();
}

/// The name of the first number of `object` that is not finite or lies beyond
/// kMaxLevelMagnitude, or null when every one is usable. Box2D asserts on such values.
const char* UnusableNumber(const LevelObjectData& object) {
  auto bad = [](float value) {
    // The finiteness test is needed as well as the range test, because a comparison with NaN is
    // false and would let it pass. The limit itself is accepted.
    return !std::isfinite(value) || std::fabs(value) > kMaxLevelMagnitude;
  };
  auto badOptional = [&](const std::optional<float>& value) { return value && bad(*value); };
  // The order of the entries decides which name is reported when several numbers are bad.
  const std::pair<const char*, bool> numbers[] = {
      {"objPosX", bad(object.objPosX)},
      {"objPosY", bad(object.objPosY)},
      {"objScaleX", bad(object.objScaleX)},
      {"objScaleY", bad(object.objScaleY)},
      {"objScaleZ", bad(object.objScaleZ)},
      {"puPosX", badOptional(object.puPosX)},
      {"puPosY", badOptional(object.puPosY)},
      {"puScaleX", badOptional(object.puScaleX)},
      {"puScaleY", badOptional(object.puScaleY)},
      {"puScaleZ", badOptional(object.puScaleZ)},
      {"movingSpeed", badOptional(object.movingSpeed)},
  };
  for (const auto& [name, unusable] : numbers) {
    if (unusable) return name;
  }
  return nullptr;
}

}  // namespace

std::vector<std::uint8_t> WriteLevelFile(const std::vector<LevelObjectData>& objects) {
  // The size is only a starting estimate, 1216 bytes for 10 objects; the builder grows when it
  // needs more.
  flatbuffers::FlatBufferBuilder builder(256 + objects.size() * 96);
  std::vector<flatbuffers::Offset<fb::LevelObject>> records;
  records.reserve(objects.size());
  for (const LevelObjectData& object : objects) {
    // Strings have to be created before the table is started: FlatBuffers does not allow another
    // object to be built while a table is open.
    auto type = object.objType ? builder.CreateString(*object.objType) : 0;
    auto color = object.brickColor ? builder.CreateString(*object.brickColor) : 0;
    fb::LevelObjectBuilder record(builder);
    if (object.objType) record.add_obj_type(type);
    record.add_obj_pos_x(object.objPosX);
    record.add_obj_pos_y(object.objPosY);
    record.add_obj_scale_x(object.objScaleX);
    record.add_obj_scale_y(object.objScaleY);
    record.add_obj_scale_z(object.objScaleZ);
    if (object.brickColor) record.add_brick_color(color);
    record.add_has_pu(object.hasPu);
    if (object.puPosX) record.add_pu_pos_x(*object.puPosX);
    if (object.puPosY) record.add_pu_pos_y(*object.puPosY);
    if (object.puScaleX) record.add_pu_scale_x(*object.puScaleX);
    if (object.puScaleY) record.add_pu_scale_y(*object.puScaleY);
    if (object.puScaleZ) record.add_pu_scale_z(*object.puScaleZ);
    record.add_has_moving_loop(object.hasMovingLoop);
    if (object.movingRight) record.add_moving_right(*object.movingRight);
    if (object.movingSpeed) record.add_moving_speed(*object.movingSpeed);
    if (object.cornerLeft) record.add_corner_left(*object.cornerLeft);
    records.push_back(record.Finish());
  }
  // The vector holds offsets to finished tables, so it can only be created after the loop.
  auto list = builder.CreateVector(records);
  builder.Finish(fb::CreateLevelFile(builder, list), fb::LevelFileIdentifier());
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

LevelFileContent ReadLevelFile(const std::vector<std::uint8_t>& bytes) {
  LevelFileContent content;
  // The identifier occupies bytes 4 to 7, after the root offset, so a shorter input must be turned
  // away before it is looked at.
  if (bytes.size() < 8 || !fb::LevelFileBufferHasIdentifier(bytes.data())) {
    content.error = "not a level file";
    return content;
  }
  // Verification has to precede the accessors below, which follow offsets stored in the file
  // without checking them against its size.
  flatbuffers::Verifier verifier(bytes.data(), bytes.size());
  if (!fb::VerifyLevelFileBuffer(verifier)) {
    content.error = "the level file is damaged";
    return content;
  }
  const fb::LevelFile* file = fb::GetLevelFile(bytes.data());
  // Only an absent list is refused; a list that is present but empty gives no objects and no
  // error.
  if (!file->objects()) {
    content.error = "the level file holds no list of level objects";
    return content;
  }
  content.objects.reserve(file->objects()->size());
  for (const fb::LevelObject* record : *file->objects()) {
    if (!record) {
      content.objects.clear();
      content.error = "the level file holds an empty record";
      return content;
    }
    LevelObjectData object;
    object.objType = ReadString(record->obj_type());
    object.objPosX = record->obj_pos_x();
    object.objPosY = record->obj_pos_y();
    object.objScaleX = record->obj_scale_x();
    object.objScaleY = record->obj_scale_y();
    object.objScaleZ = record->obj_scale_z();
    object.brickColor = ReadString(record->brick_color());
    object.hasPu = record->has_pu();
    object.puPosX = record->pu_pos_x();
    object.puPosY = record->pu_pos_y();
    object.puScaleX = record->pu_scale_x();
    object.puScaleY = record->pu_scale_y();
    object.puScaleZ = record->pu_scale_z();
    object.hasMovingLoop = record->has_moving_loop();
    object.movingRight = record->moving_right();
    object.movingSpeed = record->moving_speed();
    object.cornerLeft = record->corner_left();
    if (const char* name = UnusableNumber(object)) {
      // Taken before the list is cleared, as it would otherwise be 0 each time. Accepted records
      // are all appended, so the count equals the zero-based position of the bad one: after two
      // good records the message says "record 2".
      const std::size_t index = content.objects.size();
      content.objects.clear();
      content.error = "record " + std::to_string(index) + " has a " + name +
                      " that is not a number from -100 to 100";
      return content;
    }
    content.objects.push_back(std::move(object));
  }
  return content;
}

}  // namespace brickfall
