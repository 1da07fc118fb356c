// brickfall-cloud's reader of shared levels: the body of POST /v1/levels. Any bytes either give
// an upload or are refused with a message the server can send as JSON. An upload it takes has a
// name and an author of their forms and a picture the game's reader takes within its bounds,
// holds no NUL (which PostgreSQL's text refuses), and reads back the same from the JSON the
// server answers with.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_check.hpp"
#include "protocol/cloud_api.hpp"
#include "protocol/identifiers.hpp"
#include "protocol/level_picture.hpp"
#include "server/level_upload.hpp"

using brickfall::fuzz::Require;
namespace protocol = brickfall::protocol;

namespace {

/// Whether `value` can be written as JSON (text that is UTF-8), as the server's answers are.
bool Writable(const nlohmann::json& value, std::string* out) {
  try {
    *out = value.dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::string problem;
  std::optional<brickfall::server::LevelUpload> upload =
      brickfall::server::ReadLevelUpload(body, &problem);
  std::string written;
  if (!upload) {
    Require(!problem.empty(), "a refused upload says why");
    Require(Writable({{"error", problem}}, &written), "the refusal can be sent as JSON");
    return 0;
  }
  Require(protocol::ValidLevelName(upload->name), "the name is of its form");
  Require(protocol::ValidAuthorName(upload->author), "the author is of its form");
  Require(upload->picture.size() <= protocol::kMaxLevelPictureBytes, "the picture is bounded");
  Require(upload->picture.find('\0') == std::string::npos, "the picture holds no NUL");
  Require(protocol::CheckLevelPicture(upload->picture, nullptr).has_value(),
          "the game's reader takes the picture");
  const nlohmann::json answer = {
      {"name", upload->name}, {"author", upload->author}, {"picture", upload->picture}};
  Require(Writable(answer, &written), "the level can be sent as JSON");
  std::optional<brickfall::server::LevelUpload> again =
      brickfall::server::ReadLevelUpload(written, &problem);
  Require(again && again->name == upload->name && again->author == upload->author &&
              again->picture == upload->picture,
          "the level as sent reads back the same");
  return 0;
}
