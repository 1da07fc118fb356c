#pragma once

#include <optional>
#include <string>

namespace brickfall {

/// Whether `id` is a level id as the game ships them: a pack letter from "a" to "j" followed by
/// three digits. Only such ids become part of a resource path.
bool IsValidLevelId(const std::string& id);

/// The level number of an id: the first character dropped, leading "0" characters stripped, the
/// rest parsed as a decimal integer ("a007" gives 7). None when nothing parseable is left.
std::optional<int> LevelNumber(const std::string& id);

}  // namespace brickfall
