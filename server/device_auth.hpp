#pragma once

#include <optional>
#include <string>

#include "server/http_request.hpp"
#include "server/http_response.hpp"
#include "server/rate_limiter.hpp"
#include "server/save_store.hpp"

namespace brickfall::server {

/// A signed-in device: its account and the digest of its token.
struct Device {
  std::string accountId;
  std::string tokenHash;
};

/// Checks the "Authorization: Bearer TOKEN" of requests against the stored token digests, and
/// holds each account to its rate limit.
class DeviceAuth {
 public:
  DeviceAuth(SaveStore& store, int accountRequestsPerMinute);

  /// The device that signed `request`; or none, with `response` answered 401 (no token, or one
  /// that is unknown or signed out) or 429 (the account is over its limit). Throws
  /// StoreUnavailable.
  std::optional<Device> Authenticate(const HttpRequest& request, HttpResponse& response);

 private:
  SaveStore& store_;
  RateLimiter perAccount_;
};

}  // namespace brickfall::server
