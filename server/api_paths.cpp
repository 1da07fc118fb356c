/*
 * Maps request paths to route templates and answers which methods a template takes, from one
 * table. Callers pass the template, not the raw path, to the method lookups.
 */
#include "server/api_paths.hpp"

namespace brickfall::server {

namespace {

struct Route {
  const char* path;
  const char* methods;
};

// Every route of API v1 and its methods.
constexpr Route kRoutes[] = {
    {"/v1/health", "GET"},
    {"/v1/accounts", "POST"},
    {"/v1/sessions", "POST"},
    {"/v1/sessions/current", "DELETE"},
    {"/v1/slots/{name}", "GET, PUT, DELETE"},
};

}  // namespace

std::string RouteTemplate(const std::string& path) {
  const std::string slots = "/v1/slots/";
  // Any path under the prefix counts as a slot, even with an empty name or further slashes.
  if (path.rfind(slots, 0) == 0) return slots + "{name}";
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
  // Separators on both sides make whole names match: ", GET, PUT, DELETE," contains ", PUT," but
  // not ", UT,".
  const std::string methods = ", " + AllowedMethods(route) + ",";
  return !wanted.empty() && methods.find(", " + wanted + ",") != std::string::npos;
}

}  // namespace brickfall::server
