#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "server/http_request.hpp"
#include "server/http_response.hpp"

namespace brickfall::server {

/// What the HTTP layer (HttpListener) serves: it reads requests off connections within their
/// limits and deadlines, and asks this for the answers.
class HttpService {
 public:
  using Duration = std::chrono::steady_clock::duration;

  virtual ~HttpService() = default;

  /// Called on an I/O thread once a request's head is read, before any of its body; must not
  /// block. Either answers at once (fills `response`, returns none), or returns the most bytes
  /// the body may hold: the layer then reads it and calls Serve() with the same `response`.
  virtual std::optional<std::size_t> Admit(const HttpRequest& head, HttpResponse& response) = 0;

  /// Called on a request thread with the whole request; may block (on the store).
  virtual void Serve(const HttpRequest& request, HttpResponse& response) = 0;

  /// Called once for every answer, after it was written or failed to be: the access log and
  /// the metrics. `took` runs from the request's first byte; none when its head was unreadable.
  virtual void Answered(const HttpRequest& request, const HttpResponse& response,
                        std::optional<Duration> took) = 0;
};

}  // namespace brickfall::server
