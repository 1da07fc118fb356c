#include "server/install_api.hpp"

#include <cstdio>
#include <exception>

#include "protocol/cloud_api.hpp"
#include "server/account_routes.hpp"
#include "server/api_paths.hpp"
#include "server/connection_end.hpp"
#include "server/http_replies.hpp"
#include "server/slot_routes.hpp"

namespace brickfall::server {

namespace {

using httplib::Server;

/// Drops "br" from the request's Accept-Encoding. httplib compresses answers with brotli at its
/// slowest setting whenever a client accepts it (some 60 ms of CPU for one 40 KB document, so
/// any client could keep the server busy); gzip shrinks a document nearly as well in a fraction
/// of a millisecond. httplib hands the pre-routing handler its own, mutable request as const.
void OfferGzipOnly(const httplib::Request& request) {
  auto& headers = const_cast<httplib::Request&>(request).headers;
  auto [begin, end] = headers.equal_range("Accept-Encoding");
  for (auto it = begin; it != end; ++it) {
    std::string kept;
    std::size_t start = 0;
    while (start <= it->second.size()) {
      std::size_t comma = it->second.find(',', start);
      if (comma == std::string::npos) comma = it->second.size();
      std::string coding = it->second.substr(start, comma - start);
      coding.erase(0, coding.find_first_not_of(' '));
      if (!coding.empty() && coding.find("br") == std::string::npos) {
        kept += (kept.empty() ? "" : ", ") + coding;
      }
      start = comma + 1;
    }
    it->second = kept.empty() ? "identity" : kept;
  }
}

/// Runs for every request once its head is read, before any body: the access log's clock,
/// CORS (answering preflights), the per-address limit, and quick 404 and 405 answers for paths
/// and methods outside the API (so that their bodies are never read).
Server::HandlerResponse BeforeRouting(ApiContext& api, const httplib::Request& request,
                                      httplib::Response& response) {
  api.log.MarkStart();
  if (RefuseOnEndedConnection()) {
    ReplyError(response, 400, "the connection was closed");  // it cannot be sent anyway
    return Server::HandlerResponse::Handled;
  }
  OfferGzipOnly(request);
  response.set_header("Cache-Control", "no-store");
  // httplib leaves the body of these unread, and would take it for the next request.
  const bool bodiless =
      request.method == "GET" || request.method == "HEAD" || request.method == "OPTIONS";
  if (bodiless && HasBody(request)) {
    EndConnectionAfterAnswer(response);
    ReplyError(response, 400, "a " + request.method + " request carries no body");
    return Server::HandlerResponse::Handled;
  }
  // CORS first, so that a browser can read even a refusal.
  if (api.cors.Apply(request, response)) return Server::HandlerResponse::Handled;
  if (int wait = api.perAddress.Take(api.RateKeyOf(request)); wait > 0) {
    if (HasBody(request)) EndConnectionAfterAnswer(response);
    ReplyTooMany(response, wait);
    return Server::HandlerResponse::Handled;
  }
  const std::string route = RouteTemplate(request.path);
  if (route == "-") {
    if (HasBody(request)) EndConnectionAfterAnswer(response);
    ReplyError(response, 404, "no such endpoint");
    return Server::HandlerResponse::Handled;
  }
  if (!RouteAllows(route, request.method)) {
    if (HasBody(request)) EndConnectionAfterAnswer(response);
    response.set_header("Allow", AllowedMethods(route));
    ReplyError(response, 405, request.method + " is not a method of " + route);
    return Server::HandlerResponse::Handled;
  }
  return Server::HandlerResponse::Unhandled;
}

/// A handler threw: the store could not serve (503), or a fault of ours (500). Only the
/// exception's text is logged, which never holds a secret: stores report no parameter values.
void OnException(const std::exception_ptr& thrown, httplib::Response& response) {
  try {
    std::rethrow_exception(thrown);
  } catch (const StoreUnavailable& unavailable) {
    std::fprintf(stderr, "brickfall-cloud: store unavailable: %s\n", unavailable.what());
    ReplyStoreUnavailable(response);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "brickfall-cloud: internal error: %s\n", fault.what());
    ReplyError(response, 500, "internal error");
  } catch (...) {
    std::fprintf(stderr, "brickfall-cloud: internal error\n");
    ReplyError(response, 500, "internal error");
  }
}

}  // namespace

void InstallApi(httplib::Server& server, ApiContext& api) {
  server.set_pre_routing_handler(
      [&api](const httplib::Request& request, httplib::Response& response) {
        return BeforeRouting(api, request, response);
      });
  server.Get(protocol::kHealthPath, [](const httplib::Request&, httplib::Response& response) {
    ReplyJson(response, 200, {{"ok", true}});
  });
  AddAccountRoutes(server, api);
  AddSlotRoutes(server, api);
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                  std::exception_ptr thrown) { OnException(thrown, response); });
  // Every error carries a JSON body, also those that httplib answers by itself.
  server.set_error_handler(
      Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return Server::HandlerResponse::Unhandled;
        ReplyError(response, response.status, DefaultErrorMessage(response.status));
        return Server::HandlerResponse::Handled;
      }));
  server.set_logger([&api](const httplib::Request& request, const httplib::Response& response) {
    ConnectionAnswered(request);
    api.log.Write(request, response);
  });
}

}  // namespace brickfall::server
