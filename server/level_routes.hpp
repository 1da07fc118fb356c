#pragma once

#include "server/api_context.hpp"
#include "server/http_request.hpp"
#include "server/http_response.hpp"

namespace brickfall::server {

/// POST /v1/levels: shares a level (signed in).
void ShareLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// GET /v1/levels: a page of shown levels, newest or most liked first.
void ListLevels(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// GET /v1/levels/{code}: a shown level, picture and all; signed in, also whether this account
/// likes it and shared it.
void ReadLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// DELETE /v1/levels/{code}: its author takes it back.
void DeleteLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// PUT and DELETE /v1/levels/{code}/like: this account likes the level, or no longer does.
void LikeLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response);

/// POST /v1/levels/{code}/report: this account reports the level.
void ReportLevel(ApiContext& api, const HttpRequest& request, HttpResponse& response);

}  // namespace brickfall::server
