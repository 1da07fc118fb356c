#pragma once

#include <memory>
#include <stdexcept>

#include "server/save_store.hpp"
#include "server/server_options.hpp"

namespace brickfall::server {

/// The server cannot start as asked: TLS files that do not load, an address in use.
class ServerSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The number of request threads for `options` (and so the store connections they need).
int RequestThreads(const ServerOptions& options);

/// brickfall-cloud's HTTP or HTTPS server: the API over a store on the listening address, and
/// the metrics on theirs when asked for. A few I/O threads read and write every connection
/// without blocking, under the limits and deadlines of `options`; the request threads run the
/// requests through to the store.
class CloudServer {
 public:
  /// Throws ServerSetupError when the TLS certificate or key cannot be loaded.
  CloudServer(const ServerOptions& options, SaveStore& store);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  /// Takes the addresses of the options and returns the API's port (the one picked for port 0;
  /// metricsPort() has the metrics'). Throws ServerSetupError when an address cannot be used.
  int Bind();
  int metricsPort() const { return metricsPort_; }
  /// Serves until Stop(), then answers the requests under way and returns.
  void Serve();
  /// Safe from any thread, also before Serve(): stops taking connections, so that Serve()
  /// returns once the open ones have ended.
  void Stop();

 private:
  struct Workings;
  ServerOptions options_;
  std::unique_ptr<Workings> parts_;
  int metricsPort_ = 0;
};

}  // namespace brickfall::server
