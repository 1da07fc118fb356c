#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brickfall::server {

/// One header line of a request or an answer.
struct HttpHeader {
  std::string name;
  std::string value;
};

/// A request as the routes see it, whatever reads it off the connection: its head, and its
/// body once read (bounded by the route's limit before any of it is kept).
struct HttpRequest {
  std::string method;  ///< as sent, such as "PUT"; empty when the head could not be read
  std::string path;    ///< the target without its query
  std::string query;   ///< what follows the target's '?', as sent (see query_string.hpp)
  std::vector<HttpHeader> headers;
  std::string body;
  std::string peerAddress;    ///< the connection's other end, such as "127.0.0.1"
  bool declaresBody = false;  ///< Content-Length above 0, or a chunked body

  /// Whether a header of this name (in any case) is there.
  bool HasHeader(std::string_view name) const;
  /// The first header of this name (in any case), or "".
  std::string Header(std::string_view name) const;
};

}  // namespace brickfall::server
