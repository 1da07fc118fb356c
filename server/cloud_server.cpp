/*
 * Builds and runs the HTTP server around one io_context. Workings owns the services, the request
 * workers, the connection counts and up to two listeners, one for the API and an optional one for
 * metrics; both listeners share the io_context and the workers. Bind() takes the ports, Serve()
 * starts the listeners and lends its own thread to the I/O, and Stop() stops the listeners, which
 * lets Serve() run out of work and return.
 */
#include "server/cloud_server.hpp"

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "server/api_context.hpp"
#include "server/api_service.hpp"
#include "server/connection_limits.hpp"
#include "server/http_listener.hpp"
#include "server/metrics_service.hpp"
#include "server/request_workers.hpp"

namespace brickfall::server {

namespace net = boost::asio;

namespace {

/// Threads that read and write connections: they only parse and copy, so few are enough.
int IoThreads() {
  // hardware_concurrency() may return 0 when the count is unknown; the clamp still gives one
  // thread. 6 processors give 3, and 8 or more give 4.
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(processors / 2, 1, 4);
}

std::unique_ptr<net::ssl::context> TlsContext(const ServerOptions& options) {
  // Without a certificate the listener gets a null context.
  if (options.tlsCert.empty()) return nullptr;
  auto tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
  tls->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                   net::ssl::context::no_sslv3 | net::ssl::context::single_dh_use);
  SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
  boost::system::error_code error;
  tls->use_certificate_chain_file(options.tlsCert, error);
  // The key is tried only after the chain has loaded, as a second call would overwrite the first
  // error.
  if (!error) tls->use_private_key_file(options.tlsKey, net::ssl::context::pem, error);
  if (error) {
    throw ServerSetupError("cannot load the TLS certificate " + options.tlsCert + " and key " +
                           options.tlsKey);
  }
  return tls;
}

HttpLimits LimitsOf(const ServerOptions& options) {
  HttpLimits limits;
  limits.requestTimeout = options.requestTimeout;
  limits.ioTimeout = options.ioTimeout;
  return limits;
}

}  // namespace

int RequestThreads(const ServerOptions& options) {
  if (options.threads > 0) return options.threads;
  // 2 processors give 8 threads, 12 give 24, and 32 or more give 64; an unknown count of 0 gives
  // 8.
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(2 * processors, 8, 64);
}

// Members are built in the order they are declared and destroyed in reverse. The listeners take
// references to the members above them, so they must stay last. With no queue size set, the queue
// holds 32 connections per request thread, so 8 threads give 256.
struct CloudServer::Workings {
  Workings(const ServerOptions& options, SaveStore& store)
      : api(store, options),
        apiService(api),
        metricsService(api.metrics, store),
        limits(LimitsOf(options)),
        workers(RequestThreads(options),
                options.queue > 0 ? static_cast<std::size_t>(options.queue)
                                  : 32 * static_cast<std::size_t>(RequestThreads(options))),
        connections(options.maxConnectionsPerAddress, options.maxConnections,
                    options.trustedProxies),
        tls(TlsContext(options)),
        io(IoThreads()),
        listener(io, apiService, workers, limits, api.metrics, &connections, tls.get()) {
    if (!options.metricsHost.empty()) {
      // The two null arguments are the connection limits and the TLS context: metrics connections
      // are not counted against the API's limits.
      metrics.emplace(io, metricsService, workers, limits, api.metrics, nullptr, nullptr);
    }
  }

  ApiContext api;
  ApiService apiService;
  MetricsService metricsService;
  HttpLimits limits;
  RequestWorkers workers;
  ConnectionLimits connections;
  std::unique_ptr<net::ssl::context> tls;
  net::io_context io;
  HttpListener listener;
  std::optional<HttpListener> metrics;
  std::atomic<bool> stopped = false;
};

CloudServer::CloudServer(const ServerOptions& options, SaveStore& store)
    : options_(options), parts_(std::make_unique<Workings>(options, store)) {}

CloudServer::~CloudServer() = default;

int CloudServer::Bind() {
  const int port = parts_->listener.Bind(options_.host, options_.port);
  if (parts_->metrics)
    metricsPort_ = parts_->metrics->Bind(options_.metricsHost, options_.metricsPort);
  return port;
}

void CloudServer::Serve() {
  parts_->listener.Start();
  if (parts_->metrics) parts_->metrics->Start();
  std::vector<std::thread> threads;
  const int count = IoThreads();
  // Starts at 1 because the calling thread is one of the I/O threads.
  for (int i = 1; i < count; ++i) threads.emplace_back([this] { parts_->io.run(); });
  parts_->io.run();
  for (std::thread& thread : threads) thread.join();
  // The workers stop only after every I/O thread has left run(), so no connection handler is still
  // running that could hand them work.
  parts_->workers.Stop();
}

void CloudServer::Stop() {
  // The exchange lets a single caller through, so repeated or concurrent calls stop the listeners
  // once.
  if (parts_->stopped.exchange(true)) return;
  parts_->listener.Stop();
  if (parts_->metrics) parts_->metrics->Stop();
}

}  // namespace brickfall::server
