#pragma once

#include "server/http_service.hpp"
#include "server/save_store.hpp"
#include "server/server_metrics.hpp"

namespace brickfall::server {

/// GET /metrics on the --metrics-listen address: the server's metrics in the Prometheus text
/// format. Nothing else is served there.
class MetricsService : public HttpService {
 public:
  MetricsService(ServerMetrics& metrics, SaveStore& store) : metrics_(metrics), store_(store) {}

  std::optional<std::size_t> Admit(const HttpRequest& head, HttpResponse& response) override;
  void Serve(const HttpRequest& request, HttpResponse& response) override;
  void Answered(const HttpRequest&, const HttpResponse&, std::optional<Duration>) override {}

 private:
  ServerMetrics& metrics_;
  SaveStore& store_;
};

}  // namespace brickfall::server
