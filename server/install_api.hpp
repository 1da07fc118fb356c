#pragma once

#include <httplib.h>

#include "server/api_context.hpp"

namespace brickfall::server {

/// Puts the whole API v1 on `server`: the routes, and around them the per-address limit, CORS,
/// JSON error bodies, 503 when the store is unavailable, and the access log. `api` must outlive
/// the server.
void InstallApi(httplib::Server& server, ApiContext& api);

}  // namespace brickfall::server
