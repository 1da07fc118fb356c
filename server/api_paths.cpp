#include "server/api_paths.hpp"

#include "protocol/cloud_api.hpp"

namespace brickfall::server {

namespace {

struct Route {
  const char* path;
  const char* methods;
};

// Every route of API v1 and its methods.
constexpr const char* kSlotRoute = "/v1/slots/{name}";
constexpr Route kRoutes[] = {
    {protocol::kHealthPath, "GET"},
    {kReadyPath, "GET"},
    {protocol::kAccountsPath, "POST"},
    {protocol::kSessionsPath, "POST"},
    {protocol::kCurrentSessionPath, "DELETE"},
    {kSlotRoute, "GET, PUT, DELETE"},
};

}  // namespace

std::string RouteTemplate(const std::string& path) {
  if (path.rfind(protocol::kSlotsPrefix, 0) == 0) return kSlotRoute;
  for (const Route& route : kRoutes) {
    if (path == route.path) return path;
  }
  return "-";
}

std::string AllowedMethods(const std::string& route) {
  for (const Route& known : kRoutes) {
    if (route == known.path) return known.methods;
  }
  return "";
}

bool RouteAllows(const std::string& route, const std::string& method) {
  if (method == "OPTIONS") return route != "-";
  const std::string wanted = method == "HEAD" ? "GET" : method;
  const std::string methods = ", " + AllowedMethods(route) + ",";
  return !wanted.empty() && methods.find(", " + wanted + ",") != std::string::npos;
}

}  // namespace brickfall::server
