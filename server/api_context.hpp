#pragma once

#include <string>
#include <vector>

#include "server/access_log.hpp"
#include "server/cors_policy.hpp"
#include "server/device_auth.hpp"
#include "server/http_request.hpp"
#include "server/rate_limiter.hpp"
#include "server/readiness_monitor.hpp"
#include "server/save_store.hpp"
#include "server/server_metrics.hpp"
#include "server/server_options.hpp"

namespace brickfall::server {

/// What the routes share: the store, the device check and the limits. One per server, living
/// as long as it; safe to use from every request thread.
struct ApiContext {
  ApiContext(SaveStore& store, const ServerOptions& options);

  /// The request's client address, as rate limits key it.
  std::string RateKeyOf(const HttpRequest& request) const;

  SaveStore& store;
  DeviceAuth auth;
  RateLimiter perAddress;
  RateLimiter signIns;
  RateLimiter shares;  ///< level shares, by account
  int reportsToHide;
  CorsPolicy cors;
  std::vector<std::string> trustedProxies;
  AccessLog log;
  ServerMetrics metrics;
  ReadinessMonitor readiness;
};

}  // namespace brickfall::server
