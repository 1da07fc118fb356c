#pragma once

#include <httplib.h>

#include <string>
#include <vector>

namespace brickfall::server {

/// Which web origins may call the API from a browser (the game's browser build on another
/// origin), and the CORS headers that say so.
class CorsPolicy {
 public:
  /// `origins` as given with --allow-origin; "*" allows any. Empty allows none.
  explicit CorsPolicy(std::vector<std::string> origins);

  /// Adds the CORS headers to `response` when `request` comes from an allowed origin. Answers a
  /// preflight (OPTIONS) request whole and returns true; false for every other request.
  bool Apply(const httplib::Request& request, httplib::Response& response) const;

 private:
  bool Allowed(const std::string& origin) const;

  std::vector<std::string> origins_;
};

}  // namespace brickfall::server
