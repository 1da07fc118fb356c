#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "level/level_draft.hpp"
#include "protocol/cloud_api.hpp"
#include "protocol/level_picture.hpp"

namespace brickfall {

/// The text of a level the player made, as it is kept in the data folder, exported and shared:
/// a text picture with its look, whose first line, a comment to any picture reader, carries the
/// level's name:
///
///     # name: Castle
///     legend:
///       ...
///     look: b015
///     grid:
///       ...
struct OwnLevelText {
  /// Largest text read, as the cloud takes it.
  static constexpr std::size_t kMaxBytes = protocol::kMaxLevelPictureBytes;

  /// The text of `picture` in the picture format.
  static std::string PictureText(const protocol::LevelPicture& picture);
  /// The text of `draft`: its name, its look and its picture.
  static std::string Write(const LevelDraft& draft);
  /// The level a text holds. None, with a short reason for the player in `error`, when the text
  /// is too long, is not a picture the level reader takes, does not fit the field or has nothing
  /// to break. A missing look (a shipped picture's) or an unreadable name takes the default.
  static std::optional<LevelDraft> Read(const std::string& text, std::string* error);
};

}  // namespace brickfall
