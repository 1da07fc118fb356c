#pragma once

#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace brickfall::server {

/// One line per answered request: time, method, route template, status and duration in
/// milliseconds. No addresses, ids, tokens, codes or bodies.
class AccessLog {
 public:
  /// Writes to `out` (stdout), or nowhere when not `enabled`.
  AccessLog(std::FILE* out, bool enabled);

  /// Called when a request's head has been read, on the thread that will answer it.
  void MarkStart();
  /// Called after the answer was written, on the same thread.
  void Write(const httplib::Request& request, const httplib::Response& response);

 private:
  std::FILE* out_;
  bool enabled_;
  std::mutex mutex_;
};

}  // namespace brickfall::server
