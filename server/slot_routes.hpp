#pragma once

#include "server/api_context.hpp"
#include "server/http_request.hpp"
#include "server/http_response.hpp"

namespace brickfall::server {

/// GET /v1/slots/{name}: the slot's document, with its version and play time.
void ReadSlot(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// PUT /v1/slots/{name}: an upload, under the conflict rule.
void WriteSlot(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// DELETE /v1/slots/{name}.
void DeleteSlot(ApiContext& api, const HttpRequest& request, HttpResponse& response);

}  // namespace brickfall::server
