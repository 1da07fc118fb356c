#include "server/level_cursor.hpp"

#include <charconv>
#include <vector>

#include "protocol/cloud_api.hpp"
#include "protocol/identifiers.hpp"

namespace brickfall::server {

namespace {

/// A count or a date as WriteCursor() writes it: decimal digits, no sign, no leading zero.
std::optional<std::int64_t> Number(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t dot = text.find('.');
    fields.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return fields;
    text = text.substr(dot + 1);
  }
}

}  // namespace

std::string WriteCursor(LevelOrder order, const StoredLevel& last) {
  const std::string keys = std::to_string(last.createdAt) + "." + last.code;
  if (order == LevelOrder::Newest) return "n." + keys;
  return "l." + std::to_string(last.likes) + "." + keys;
}

std::optional<LevelCursor> ReadCursor(LevelOrder order, std::string_view text) {
  if (text.size() > protocol::kMaxCursorLength) return std::nullopt;
  const std::vector<std::string_view> fields = Fields(text);
  const bool newest = order == LevelOrder::Newest;
  if (fields.size() != (newest ? 3u : 4u) || fields[0] != (newest ? "n" : "l")) {
    return std::nullopt;
  }
  LevelCursor cursor;
  std::size_t next = 1;
  if (!newest) {
    std::optional<std::int64_t> likes = Number(fields[next++]);
    if (!likes) return std::nullopt;
    cursor.likes = *likes;
  }
  std::optional<std::int64_t> date = Number(fields[next++]);
  const std::string_view code = fields[next];
  if (!date || protocol::CanonicalShareCode(code) != code) return std::nullopt;
  cursor.createdAt = *date;
  cursor.code = std::string(code);
  return cursor;
}

}  // namespace brickfall::server
