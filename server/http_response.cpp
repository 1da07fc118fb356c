/*
 * Edits the header list of an answer in place, matching names in any case, so setting a header
 * again does not add a second line.
 */
#include "server/http_response.hpp"

#include <strings.h>

namespace brickfall::server {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

void HttpResponse::SetHeader(std::string_view name, std::string value) {
  for (HttpHeader& header : headers) {
    if (SameName(header.name, name)) {
      // Only the value changes: the header keeps its position and the spelling it was first given.
      header.value = std::move(value);
      return;
    }
  }
  headers.push_back({std::string(name), std::move(value)});
}

std::string HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    if (SameName(header.name, name)) return header.value;
  }
  return "";
}

void HttpResponse::SetContent(std::string content, std::string_view type) {
  body = std::move(content);
  SetHeader("Content-Type", std::string(type));
}

}  // namespace brickfall::server
