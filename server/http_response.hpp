#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/http_request.hpp"

namespace brickfall::server {

/// An answer as the routes make it; the HTTP layer adds Content-Length, Date and Connection.
struct HttpResponse {
  int status = 0;  ///< 0 until a route answers
  std::vector<HttpHeader> headers;
  std::string body;
  /// End the connection once this answer is written: the rest of the request was not read (a
  /// refusal before the body), so nothing more on it may pass as a request.
  bool closeConnection = false;

  /// Sets a header, replacing one of the same name (in any case).
  void SetHeader(std::string_view name, std::string value);
  /// The header of this name (in any case), or "".
  std::string Header(std::string_view name) const;
  /// The body and its Content-Type.
  void SetContent(std::string content, std::string_view type);
};

}  // namespace brickfall::server
