#pragma once

#include "server/api_context.hpp"
#include "server/http_service.hpp"

namespace brickfall::server {

/// API v1 over the HTTP layer. Before any body is read, each request meets the per-address
/// limit first, then CORS (answering preflights), and quick answers for a body where none
/// belongs, paths outside the API and methods a route does not take; /v1/health answers there
/// too. The rest run on a request thread, where a store that cannot serve is answered 503 with
/// Retry-After and a fault of ours 500, each with a JSON error body.
class ApiService : public HttpService {
 public:
  explicit ApiService(ApiContext& api) : api_(api) {}

  std::optional<std::size_t> Admit(const HttpRequest& head, HttpResponse& response) override;
  void Serve(const HttpRequest& request, HttpResponse& response) override;
  void Answered(const HttpRequest& request, const HttpResponse& response,
                std::optional<Duration> took) override;

 private:
  ApiContext& api_;
};

}  // namespace brickfall::server
