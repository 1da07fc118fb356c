/*
 * Splits a query at '&' and each pair at its first '=', and only then decodes the two halves, so
 * an escaped "%26" or "%3D" stays part of its name or value. One bad pair refuses the whole query;
 * an empty query gives an empty map.
 */
#include "server/query_string.hpp"

namespace brickfall::server {

namespace {

// More parameters than any route takes, with room for a browser's cache-buster.
constexpr std::size_t kMaxParameters = 8;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must be there: "%4" stops here with 2 >= 2, while "%41" gives 4 * 16 + 1 = 65,
      // 'A'.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query) {
  std::map<std::string, std::string> parameters;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (pair.empty()) continue;  // "a=1&&b=2"
    const std::size_t equals = pair.find('=');
    std::optional<std::string> name = Decoded(pair.substr(0, equals));
    // "a" and "a=" both give an empty value.
    std::optional<std::string> value =
        Decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    // The count is tested before inserting, so eight parameters pass and a ninth is refused;
    // emplace reports a repeated name by false.
    if (!name || !value || name->empty() || parameters.size() == kMaxParameters ||
        !parameters.emplace(std::move(*name), std::move(*value)).second) {
      return std::nullopt;
    }
  }
  return parameters;
}

}  // namespace brickfall::server
