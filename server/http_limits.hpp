#pragma once

#include <chrono>
#include <cstddef>

namespace brickfall::server {

/// The bounds the HTTP layer holds every connection to.
struct HttpLimits {
  /// A whole request, from its first byte (or the connection's start) to the end of its body.
  std::chrono::milliseconds requestTimeout{10000};
  /// Writing one answer; a TLS handshake.
  std::chrono::milliseconds ioTimeout{10000};
  /// How long a kept-alive connection may wait for its next request.
  std::chrono::milliseconds keepAlive{2000};
  /// Requests one connection may carry.
  int keepAliveRequests = 100;
  /// The request line and header lines together, in bytes.
  std::size_t maxHeadBytes = 16 * 1024;
  /// Header lines of one request.
  int maxHeaders = 100;
  /// After an answer that ends the connection, how long and how much of the unread rest of a
  /// request is read and dropped, so that the client sees the answer instead of a reset.
  std::chrono::milliseconds lingerTime{2000};
  std::size_t lingerBytes = 1024 * 1024;
};

}  // namespace brickfall::server
