/*
 * Converts slot versions to and from the quoted text of entity-tag headers; ParseEntityTag reads
 * back any non-negative version that QuotedVersion writes.
 */
#include "protocol/entity_tag.hpp"

#include <charconv>

namespace brickfall::protocol {

std::optional<EntityTag> ParseEntityTag(std::string_view header) {
  auto begin = header.find_first_not_of(' ');
  auto end = header.find_last_not_of(' ');
  if (begin == std::string_view::npos) return std::nullopt;
  std::string_view tag = header.substr(begin, end - begin + 1);
  if (tag == "*") return EntityTag{true, 0};
  if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
  // Three characters at least, since a lone quote would match as both front and back.
  if (tag.size() < 3 || tag.front() != '"' || tag.back() != '"') return std::nullopt;
  std::int64_t version = 0;
  const char* first = tag.data() + 1;
  const char* last = tag.data() + tag.size() - 1;
  auto [stop, error] = std::from_chars(first, last, version);
  // from_chars stops quietly at the first non-digit, so "12a" is refused only by stop != last.
  if (error != std::errc() || stop != last || version < 0) return std::nullopt;
  return EntityTag{false, version};
}

std::string QuotedVersion(std::int64_t version) {
  return '"' + std::to_string(version) + '"';
}

}  // namespace brickfall::protocol
