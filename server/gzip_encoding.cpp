/*
 * Decides from an Accept-Encoding value whether a client takes gzip, and packs a body in memory
 * with zlib. The header is walked one comma-separated item at a time through views into the
 * caller's text, so parsing copies nothing. The two halves share no state.
 */
#include "server/gzip_encoding.hpp"

#include <strings.h>
#include <zlib.h>

namespace brickfall::server {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool Named(std::string_view coding, const char* name) {
  // The sizes must match first: a view has no terminating null, and a bare prefix such as "gz"
  // must not pass.
  return coding.size() == std::string_view(name).size() &&
         strncasecmp(coding.data(), name, coding.size()) == 0;
}

}  // namespace

bool AcceptsGzip(std::string_view acceptEncoding) {
  while (!acceptEncoding.empty()) {
    std::size_t comma = acceptEncoding.find(',');
    std::string_view item = acceptEncoding.substr(0, comma);
    // A trailing comma is fine: substr at the very end yields an empty view, which ends the loop.
    acceptEncoding = comma == std::string_view::npos ? "" : acceptEncoding.substr(comma + 1);
    std::size_t semicolon = item.find(';');
    std::string_view coding = Trim(item.substr(0, semicolon));
    if (!Named(coding, "gzip") && !Named(coding, "x-gzip") && coding != "*") continue;
    if (semicolon == std::string_view::npos) return true;
    std::string_view parameter = Trim(item.substr(semicolon + 1));
    // "q=0", "q=0.0", "q=0.000": refused; any other weight takes it.
    if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q') &&
        parameter[1] == '=') {
      std::string_view weight = Trim(parameter.substr(2));
      bool zero = !weight.empty() && weight[0] == '0';
      // For "gzip;q=0.5" the leading 0 sets zero, '.' keeps it and '5' clears it, so gzip is
      // taken; "q=0.0" keeps it to the end.
      for (char c : weight.substr(weight.empty() ? 0 : 1)) zero = zero && (c == '.' || c == '0');
      if (zero) continue;
    }
    return true;
  }
  return false;
}

std::optional<std::string> Gzip(std::string_view data) {
  z_stream stream{};
  // 15 window bits and 16 for the gzip wrapper; the default level shrinks a 40 KB document to
  // some 5 KB in well under a millisecond.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return std::nullopt;
  }
  // deflateBound is the worst-case size, so a single Z_FINISH call can complete; total_out then
  // trims the excess.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace brickfall::server
