/*
 * Settles each request from its head: Admit checks the path, then the method, then whether a body
 * is declared, and either writes an error or renders the metrics together with the store's log
 * size. It returns nullopt whichever way that went, and Serve holds just a fallback 404.
 */
#include "server/metrics_service.hpp"

#include "server/api_paths.hpp"
#include "server/http_replies.hpp"

namespace brickfall::server {

std::optional<std::size_t> MetricsService::Admit(const HttpRequest& head, HttpResponse& response) {
  if (head.path != kMetricsPath) {
    ReplyError(response, 404, "only " + std::string(kMetricsPath) + " is served here");
  } else if (head.method != "GET" && head.method != "HEAD") {
    response.SetHeader("Allow", "GET");
    ReplyError(response, 405, head.method + " is not a method of " + kMetricsPath);
  } else if (head.declaresBody) {
    ReplyError(response, 400, "a " + head.method + " request carries no body");
  } else {
    // Cheap enough for the I/O thread: counters under a lock, and one stat() of the log.
    response.status = 200;
    response.SetContent(metrics_.Render(store_.LogFileBytes()),
                        "text/plain; version=0.0.4; charset=utf-8");
  }
  return std::nullopt;
}

void MetricsService::Serve(const HttpRequest&, HttpResponse& response) {
  ReplyError(response, 404, "no such endpoint");
}

}  // namespace brickfall::server
