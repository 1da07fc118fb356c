#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "server/http_request.hpp"

namespace brickfall::server {

/// How the access log writes a line.
enum class LogFormat {
  Text,  ///< "2026-12-24T10:00:00Z PUT /v1/slots/{name} 200 1.234ms"
  Json   ///< one JSON object a line, with the same fields
};

/// One line per answered request: time, method, route template, status and duration in
/// milliseconds. No addresses, ids, tokens, codes or bodies.
class AccessLog {
 public:
  /// Writes to `out` (stdout), or nowhere when not `enabled`.
  AccessLog(std::FILE* out, bool enabled, LogFormat format);

  /// Called once a request's answer has been written (or could not be). `took` runs from the
  /// first byte of the request to the end of its answer; none when its head could not be read.
  void Write(const HttpRequest& request, int status,
             std::optional<std::chrono::steady_clock::duration> took);

 private:
  std::FILE* out_;
  bool enabled_;
  LogFormat format_;
  std::mutex mutex_;
};

}  // namespace brickfall::server
