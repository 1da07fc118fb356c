/*
 * Compares a request's Origin with the configured list and writes the CORS headers that follow
 * from it. Apply() returns true when it has answered the request itself, which it does for every
 * OPTIONS request, and false when the caller must go on to serve it. AddReadHeaders() is the part
 * that ordinary answers and preflights share.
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

void CorsPolicy::AddReadHeaders(const HttpRequest& request, HttpResponse& response) const {
  if (!request.HasHeader("Origin")) return;
  const std::string origin = request.Header("Origin");
  // Set before the origin is judged, so that a cache keeps the answers for allowed and refused
  // origins apart.
  response.SetHeader("Vary", "Origin");
  if (!Allowed(origin)) return;
  // The origin is echoed even when the list holds "*", so the answer names one origin.
  response.SetHeader("Access-Control-Allow-Origin", origin);
  response.SetHeader("Access-Control-Expose-Headers", kExposedHeaders);
}

bool CorsPolicy::Apply(const HttpRequest& request, HttpResponse& response) const {
  const bool preflight = request.method == "OPTIONS";
  if (!request.HasHeader("Origin")) {
    if (preflight) ReplyError(response, 400, "a preflight request needs an Origin");
    return preflight;
  }
  AddReadHeaders(request, response);
  if (!Allowed(request.Header("Origin"))) {
    if (preflight) ReplyError(response, 403, "this origin may not call the API");
    // An ordinary request from an unlisted origin is still served; lacking the allow header, its
    // answer is withheld from the page by the browser.
    return preflight;
  }
  if (!preflight) return false;
  response.status = 204;
  response.SetHeader("Access-Control-Allow-Methods", kAllowedMethods);
  response.SetHeader("Access-Control-Allow-Headers", kAllowedHeaders);
  response.SetHeader("Access-Control-Max-Age", kPreflightMaxAge);
  return true;
}

}  // namespace brickfall::server
