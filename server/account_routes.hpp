#pragma once

#include "server/api_context.hpp"
#include "server/http_request.hpp"
#include "server/http_response.hpp"

namespace brickfall::server {

/// POST /v1/accounts: a new account and its first device.
void CreateAccount(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// POST /v1/sessions: another device, by transfer code.
void SignInWithCode(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// DELETE /v1/sessions/current: sign this device out.
void SignOut(ApiContext& api, const HttpRequest& request, HttpResponse& response);

}  // namespace brickfall::server
