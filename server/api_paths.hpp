#pragma once

#include <string>

namespace brickfall::server {

/// The readiness probe: 200 while the store answers, 503 when it cannot (the liveness probe is
/// protocol::kHealthPath).
inline constexpr const char* kReadyPath = "/v1/ready";

/// The metrics of --metrics-listen, in the Prometheus text format.
inline constexpr const char* kMetricsPath = "/metrics";

/// The routes whose paths hold a name or a code, as RouteTemplate() gives them.
inline constexpr const char* kSlotRoute = "/v1/slots/{name}";
inline constexpr const char* kLevelRoute = "/v1/levels/{code}";
inline constexpr const char* kLevelLikeRoute = "/v1/levels/{code}/like";
inline constexpr const char* kLevelReportRoute = "/v1/levels/{code}/report";

/// The path of a request with its ids left out ("/v1/slots/{name}"), or "-" for a path that is
/// not part of the API (it is not echoed: it could hold anything).
std::string RouteTemplate(const std::string& path);

/// The share code of a level route's path, as sent ("" for another path).
std::string LevelCodeOfPath(const std::string& path);

/// The methods a route of RouteTemplate() answers, as an Allow header lists them.
std::string AllowedMethods(const std::string& route);

/// Whether `route` answers `method` (HEAD wherever GET; OPTIONS, the CORS preflight, anywhere).
bool RouteAllows(const std::string& route, const std::string& method);

}  // namespace brickfall::server
