/*
 * Decides per request which CORS headers an answer gets and whether the answer is already
 * complete. Apply() returns true when the caller must stop, which happens for OPTIONS alone,
 * accepted or refused. Other requests go on to their handler even from an origin that is not
 * allowed; without the headers, the browser keeps the answer from the page.
 */
#include "server/cors_policy.hpp"

#include <algorithm>

#include "server/http_replies.hpp"

namespace brickfall::server {

namespace {

// What a browser may send and read, and how long it may keep a preflight's answer, in seconds.
constexpr const char* kAllowedMethods = "GET, POST, PUT, DELETE";
constexpr const char* kAllowedHeaders = "Authorization, Content-Type, If-Match, If-None-Match";
constexpr const char* kExposedHeaders = "ETag, X-Seconds-Played, X-Conflict, Retry-After";
constexpr const char* kPreflightMaxAge = "600";

}  // namespace

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}

bool CorsPolicy::Allowed(const std::string& origin) const {
  return std::find(origins_.begin(), origins_.end(), "*") != origins_.end() ||
         std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

bool CorsPolicy::Apply(const httplib::Request& request, httplib::Response& response) const {
  const bool preflight = request.method == "OPTIONS";
  if (!request.has_header("Origin")) {
    if (preflight) ReplyError(response, 400, "a preflight request needs an Origin");
    return preflight;
  }
  const std::string origin = request.get_header_value("Origin");
  // Set before the origin is judged, so that caches also keep refusals apart by origin.
  response.set_header("Vary", "Origin");
  if (!Allowed(origin)) {
    if (preflight) ReplyError(response, 403, "this origin may not call the API");
    return preflight;
  }
  // The origin itself is echoed, even when "*" is what allowed it, which is why the answer varies
  // by origin.
  response.set_header("Access-Control-Allow-Origin", origin);
  response.set_header("Access-Control-Expose-Headers", kExposedHeaders);
  if (!preflight) return false;
  response.status = 204;
  response.set_header("Access-Control-Allow-Methods", kAllowedMethods);
  response.set_header("Access-Control-Allow-Headers", kAllowedHeaders);
  response.set_header("Access-Control-Max-Age", kPreflightMaxAge);
  return true;
}

}  // namespace brickfall::server
