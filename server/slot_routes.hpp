#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "server/api_context.hpp"

namespace brickfall::server {

/// GET, PUT and DELETE /v1/slots/{name}: a signed-in device reads, uploads (under the conflict
/// rule) and deletes one of its account's slots.
void AddSlotRoutes(httplib::Server& server, ApiContext& api);

/// Whether `name` is a slot name: 1 to 32 of a-z, 0-9 and "-".
bool ValidSlotName(const std::string& name);

/// An If-Match or If-None-Match value as this server writes its ETags: "*" (any) or one quoted
/// version, optionally weak ("W/\"12\"").
struct EntityTag {
  bool any = false;
  std::int64_t version = 0;
};
std::optional<EntityTag> ParseEntityTag(const std::string& header);

}  // namespace brickfall::server
