/*
 * Takes a request through the API in three steps: Admit judges its head, Serve runs its handler,
 * and Answered logs and counts the outcome. Admit either completes the response itself and returns
 * nothing, or returns the body size limit of a request that goes on. Serve does not repeat those
 * checks, so it is meant for admitted requests only. Exceptions of the handlers end in Serve, as
 * error replies.
 */
#include "server/api_service.hpp"

#include <cstdio>
#include <exception>

#include "protocol/cloud_api.hpp"
#include "server/account_routes.hpp"
#include "server/api_paths.hpp"
#include "server/http_replies.hpp"
#include "server/level_routes.hpp"
#include "server/slot_routes.hpp"

namespace brickfall::server {

namespace {

bool Bodiless(const std::string& method) {
  return method == "GET" || method == "HEAD" || method == "OPTIONS";
}

/// Runs the route of an admitted request.
void Route(ApiContext& api, const std::string& route, const HttpRequest& request,
           HttpResponse& response) {
  // Relies on Admit having refused unknown routes and the methods RouteAllows rejects, as whatever
  // matches no branch here falls to the slot handlers at the end.
  const std::string& method = request.method;
  const bool read = method == "GET" || method == "HEAD";
  if (route == protocol::kAccountsPath) return CreateAccount(api, request, response);
  if (route == protocol::kSessionsPath) return SignInWithCode(api, request, response);
  if (route == protocol::kCurrentSessionPath) return SignOut(api, request, response);
  if (route == protocol::kLevelsPath) {
    return read ? ListLevels(api, request, response) : ShareLevel(api, request, response);
  }
  if (route == kLevelRoute) {
    return read ? ReadLevel(api, request, response) : DeleteLevel(api, request, response);
  }
  // PUT and DELETE both go to LikeLevel, which has to tell them apart by the request's method.
  if (route == kLevelLikeRoute) return LikeLevel(api, request, response);
  if (route == kLevelReportRoute) return ReportLevel(api, request, response);
  if (read) return ReadSlot(api, request, response);
  if (method == "PUT") return WriteSlot(api, request, response);
  DeleteSlot(api, request, response);
}

}  // namespace

std::optional<std::size_t> ApiService::Admit(const HttpRequest& head, HttpResponse& response) {
  // Set before any return, so that refusals carry it too.
  response.SetHeader("Cache-Control", "no-store");
  // The per-address limit before anything else, so that a client over it costs nothing more.
  if (int wait = api_.perAddress.Take(api_.RateKeyOf(head)); wait > 0) {
    // This reply leaves before `Apply` has run, so its CORS headers are added here; without them a
    // browser would keep the refusal from the page's script.
    api_.cors.AddReadHeaders(head, response);
    ReplyTooMany(response, wait);
    return std::nullopt;
  }
  if (Bodiless(head.method) && head.declaresBody) {
    ReplyError(response, 400, "a " + head.method + " request carries no body");
    return std::nullopt;
  }
  // CORS next, so that a browser can read even a refusal.
  if (api_.cors.Apply(head, response)) return std::nullopt;
  const std::string route = RouteTemplate(head.path);
  if (route == "-") {
    ReplyError(response, 404, "no such endpoint");
    return std::nullopt;
  }
  if (!RouteAllows(route, head.method)) {
    // Tells the client what would work: a PATCH on the level list gets "GET, POST".
    response.SetHeader("Allow", AllowedMethods(route));
    ReplyError(response, 405, head.method + " is not a method of " + route);
    return std::nullopt;
  }
  if (route == protocol::kHealthPath) {
    // Liveness: the process answers. Readiness, which asks the store, is /v1/ready.
    ReplyJson(response, 200, {{"ok", true}});
    return std::nullopt;
  }
  if (route == kReadyPath) {
    if (api_.readiness.Ready()) {
      ReplyJson(response, 200, {{"ready", true}});
    } else {
      ReplyStoreUnavailable(response);
    }
    return std::nullopt;
  }
  if (route == kSlotRoute && head.method == "PUT") return protocol::kMaxDocumentBytes;
  if (route == protocol::kLevelsPath && head.method == "POST")
    return protocol::kMaxLevelUploadBytes;
  // The limit for the rest, with or without a body: sign-ins, likes, reports, deletions and reads.
  return protocol::kMaxSmallBody;
}

void ApiService::Serve(const HttpRequest& request, HttpResponse& response) {
  try {
    Route(api_, RouteTemplate(request.path), request, response);
  } catch (const StoreUnavailable& unavailable) {
    // Only the exception's text is logged, which never holds a secret: stores report no
    // parameter values.
    std::fprintf(stderr, "brickfall-cloud: store unavailable: %s\n", unavailable.what());
    api_.metrics.CountStoreError();
    ReplyStoreUnavailable(response);
  } catch (const std::exception& fault) {
    // The fault's text goes to stderr, while the client gets a fixed message.
    std::fprintf(stderr, "brickfall-cloud: internal error: %s\n", fault.what());
    api_.metrics.CountInternalError();
    ReplyError(response, 500, "internal error");
  }
  // Every error carries a JSON body.
  if (response.status >= 400 && response.body.empty()) {
    // A handler may set just a status: it is kept, and the default text for it becomes the body.
    ReplyError(response, response.status, DefaultErrorMessage(response.status));
  }
}

void ApiService::Answered(const HttpRequest& request, const HttpResponse& response,
                          std::optional<Duration> took) {
  api_.log.Write(request, response.status, took);
  // Counts by template, so that requests for different slot names or level codes fall under one
  // route.
  api_.metrics.CountRequest(RouteTemplate(request.path), request.method, response.status, took);
}

}  // namespace brickfall::server
