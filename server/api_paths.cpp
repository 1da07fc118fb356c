/*
 * Maps request paths to route templates and tells which methods a route answers. RouteTemplate
 * comes first: its result is what AllowedMethods and RouteAllows look up in the table, and "-"
 * stands for a path outside the API. Routes that hold a name or a code are recognised by prefix,
 * the others by exact match.
 */
#include "server/api_paths.hpp"

#include "protocol/cloud_api.hpp"

namespace brickfall::server {

namespace {

std::size_t LevelsPrefixLength() {
  return std::string_view(protocol::kLevelsPrefix).size();
}

struct Route {
  const char* path;
  const char* methods;
};

// Every route of API v1 and its methods.
constexpr Route kRoutes[] = {
    {protocol::kHealthPath, "GET"},
    {kReadyPath, "GET"},
    {protocol::kAccountsPath, "POST"},
    {protocol::kSessionsPath, "POST"},
    {protocol::kCurrentSessionPath, "DELETE"},
    {kSlotRoute, "GET, PUT, DELETE"},
    {protocol::kLevelsPath, "GET, POST"},
    {kLevelRoute, "GET, DELETE"},
    {kLevelLikeRoute, "PUT, DELETE"},
    {kLevelReportRoute, "POST"},
};

}  // namespace

std::string RouteTemplate(const std::string& path) {
  if (path.rfind(protocol::kSlotsPrefix, 0) == 0) return kSlotRoute;
  if (path.rfind(protocol::kLevelsPrefix, 0) == 0) {
    const std::string_view rest = std::string_view(path).substr(LevelsPrefixLength());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return kLevelRoute;
    // `below` keeps its slash: for "K7/like" it is "/like". The whole tail has to equal a suffix,
    // so anything after it leads to "-".
    const std::string_view below = rest.substr(slash);
    if (below == protocol::kLikeSuffix) return kLevelLikeRoute;
    if (below == protocol::kReportSuffix) return kLevelReportRoute;
    return "-";
  }
  for (const Route& route : kRoutes) {
    if (path == route.path) return path;
  }
  return "-";
}

std::string LevelCodeOfPath(const std::string& path) {
  if (path.rfind(protocol::kLevelsPrefix, 0) != 0) return "";
  const std::string rest = path.substr(LevelsPrefixLength());
  // Without a slash `find` gives npos, and `substr` then takes all of `rest`.
  return rest.substr(0, rest.find('/'));
}

std::string AllowedMethods(const std::string& route) {
  for (const Route& known : kRoutes) {
    if (route == known.path) return known.methods;
  }
  return "";
}

bool RouteAllows(const std::string& route, const std::string& method) {
  // OPTIONS is not in the table, so an Allow header does not list it.
  if (method == "OPTIONS") return route != "-";
  const std::string wanted = method == "HEAD" ? "GET" : method;
  // The added separators make whole names match: GET against "GET, POST" looks for ", GET," in ",
  // GET, POST,". For an unknown route this is ", ,", which an empty method would match, hence the
  // test for one.
  const std::string methods = ", " + AllowedMethods(route) + ",";
  return !wanted.empty() && methods.find(", " + wanted + ",") != std::string::npos;
}

}  // namespace brickfall::server
