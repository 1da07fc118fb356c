#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brickfall::protocol {

/// A slot version in an ETag, If-Match or If-None-Match header: "*" (any version) or one quoted
/// version number, optionally weak ("W/\"12\"").
struct EntityTag {
  bool any = false;
  std::int64_t version = 0;
};

/// The header's entity tag; none when it is not one of the forms above.
std::optional<EntityTag> ParseEntityTag(std::string_view header);

/// `version` as the server writes it in an ETag: "\"12\"".
std::string QuotedVersion(std::int64_t version);

}  // namespace brickfall::protocol
