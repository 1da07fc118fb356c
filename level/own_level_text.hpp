#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "level/level_draft.hpp"
#include "level/level_picture.hpp"

namespace brickfall {

/// The text of a level the player made, as it is kept in the data folder, exported and shared:
/// a text picture whose first lines, comments to any picture reader, carry the level's name and
/// look:
///
///     # name: Castle
///     # look: b015
///     legend:
///       ...
struct OwnLevelText {
  /// Largest text read: a full grid with every legend entry, sliding rows and a light takes some
  /// 1.5 KB.
  static constexpr std::size_t kMaxBytes = 8 * 1024;

  /// The text of `picture` in the picture format.
  static std::string PictureText(const LevelPicture& picture);
  /// The text of `draft`: its name, its look and its picture.
  static std::string Write(const LevelDraft& draft);
  /// The level a text holds. None, with a short reason for the player in `error`, when the text
  /// is too long, is not a picture the level reader takes, does not fit the field or has nothing
  /// to break. A missing or unknown look takes the default; a missing or unreadable name too.
  static std::optional<LevelDraft> Read(const std::string& text, std::string* error);
};

}  // namespace brickfall
