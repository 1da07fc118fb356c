/*
 * Looks headers up by a linear scan that ignores case, as HTTP header names require.
 */
#include "server/http_request.hpp"

#include <strings.h>

namespace brickfall::server {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool HttpRequest::HasHeader(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    if (SameName(header.name, name)) return true;
  }
  return false;
}

// Returns a copy, and "" for an empty header as well as a missing one; HasHeader() tells them
// apart.
std::string HttpRequest::Header(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    if (SameName(header.name, name)) return header.value;
  }
  return "";
}

}  // namespace brickfall::server
