#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/save_store.hpp"

namespace brickfall::server {

/// The cursor of the page that follows `last` in `order`: the level's keys in that order,
/// "n.<date>.<code>" newest first, "l.<likes>.<date>.<code>" most liked first. A cursor names a
/// place in the order, not a level, so it stays good when levels come, go or gain likes.
std::string WriteCursor(LevelOrder order, const StoredLevel& last);

/// The keys of a cursor of `order`; none when `text` is not one that WriteCursor() makes for
/// that order.
std::optional<LevelCursor> ReadCursor(LevelOrder order, std::string_view text);

}  // namespace brickfall::server
