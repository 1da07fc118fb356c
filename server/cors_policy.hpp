#pragma once

#include <string>
#include <vector>

#include "server/http_request.hpp"
#include "server/http_response.hpp"

namespace brickfall::server {

/// Which web origins may call the API from a browser (the game's browser build on another
/// origin), and the CORS headers that say so.
class CorsPolicy {
 public:
  /// `origins` as given with --allow-origin; "*" allows any. Empty allows none.
  explicit CorsPolicy(std::vector<std::string> origins);

  /// Adds the CORS headers to `response` when `request` comes from an allowed origin. Answers a
  /// preflight (OPTIONS) request whole and returns true; false for every other request.
  bool Apply(const HttpRequest& request, HttpResponse& response) const;

  /// Only the headers that let an allowed origin read `response` (a refusal given before
  /// Apply() ran, such as 429).
  void AddReadHeaders(const HttpRequest& request, HttpResponse& response) const;

 private:
  bool Allowed(const std::string& origin) const;

  std::vector<std::string> origins_;
};

}  // namespace brickfall::server
