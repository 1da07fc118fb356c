#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brickfall::server {

/// What a player shares: `{"name": ..., "author": ..., "picture": ...}`.
struct LevelUpload {
  std::string name;
  std::string author;
  std::string picture;
};

/// The upload in the body of POST /v1/levels, checked whole: JSON, a name and an author of the
/// forms identifiers.hpp gives, and a picture the game's level reader takes within its bounds
/// (protocol::CheckLevelPicture). None otherwise, with `problem` saying what is wrong in plain
/// text that quotes nothing of the body but a few printable characters.
std::optional<LevelUpload> ReadLevelUpload(std::string_view body, std::string* problem);

}  // namespace brickfall::server
