#include "server/level_upload.hpp"

#include <nlohmann/json.hpp>

#include "protocol/identifiers.hpp"
#include "protocol/level_picture.hpp"

namespace brickfall::server {

namespace {

constexpr const char* kShape =
    R"(the body must be {"name": "...", "author": "...", "picture": "..."})";

}  // namespace

std::optional<LevelUpload> ReadLevelUpload(std::string_view body, std::string* problem) {
  const auto fail = [&](std::string message) -> std::optional<LevelUpload> {
    if (problem) *problem = std::move(message);
    return std::nullopt;
  };
  const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return fail("the body is not JSON");
  if (!parsed.is_object()) return fail(kShape);
  LevelUpload upload;
  for (auto [key, field] : {std::pair{"name", &upload.name}, std::pair{"author", &upload.author},
                            std::pair{"picture", &upload.picture}}) {
    auto member = parsed.find(key);
    if (member == parsed.end() || !member->is_string()) return fail(kShape);
    *field = member->get<std::string>();
  }
  if (!protocol::ValidLevelName(upload.name)) {
    return fail("a level's name is 1 to " + std::to_string(protocol::kMaxLevelName) +
                " printable ASCII characters, without a space at either end");
  }
  if (!protocol::ValidAuthorName(upload.author)) {
    return fail("an author's name is 1 to " + std::to_string(protocol::kMaxAuthorName) +
                " printable ASCII characters, without a space at either end");
  }
  protocol::PictureError error;
  if (!protocol::CheckLevelPicture(upload.picture, &error)) {
    return fail("the picture is not a level: " + protocol::DescribePictureError(error));
  }
  return upload;
}

}  // namespace brickfall::server
