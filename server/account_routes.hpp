#pragma once

#include <httplib.h>

#include "server/api_context.hpp"

namespace brickfall::server {

/// POST /v1/accounts (a new account and its first device), POST /v1/sessions (another device,
/// by transfer code) and DELETE /v1/sessions/current (sign this device out).
void AddAccountRoutes(httplib::Server& server, ApiContext& api);

}  // namespace brickfall::server
