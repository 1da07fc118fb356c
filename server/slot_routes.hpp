#pragma once

#include <httplib.h>

#include "server/api_context.hpp"

namespace brickfall::server {

/// GET, PUT and DELETE /v1/slots/{name}: a signed-in device reads, uploads (under the conflict
/// rule) and deletes one of its account's slots.
void AddSlotRoutes(httplib::Server& server, ApiContext& api);

}  // namespace brickfall::server
