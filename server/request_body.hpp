#pragma once

#include <httplib.h>

#include <cstddef>
#include <string>

namespace brickfall::server {

/// How reading a request body ended.
enum class BodyRead {
  Whole,     ///< all of it, within the limit
  TooLarge,  ///< it goes past the limit; the rest was not read
  Broken     ///< the client stopped sending, or sent a malformed chunk
};

/// Reads the body of a request through its content reader, keeping at most `limit` bytes, so
/// that neither a Content-Length nor a chunked body can make the server hold more.
BodyRead ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                  std::size_t limit, std::string* body);

/// Reads and drops the body of a request answered without it (a refused upload), so that the
/// connection can carry the next request; ends the connection when the body is past `limit`.
void DropBody(const httplib::Request& request, const httplib::ContentReader& reader,
              std::size_t limit, httplib::Response& response);

/// ReadBody, answering 413 or 400 and closing the connection when the body is not whole.
bool ReadWholeBody(const httplib::Request& request, const httplib::ContentReader& reader,
                   std::size_t limit, httplib::Response& response, std::string* body);

}  // namespace brickfall::server
