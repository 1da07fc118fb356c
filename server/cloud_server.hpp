#pragma once

#include <memory>
#include <stdexcept>

#include "server/api_context.hpp"
#include "server/save_store.hpp"
#include "server/server_options.hpp"

namespace httplib {
class Server;
}

namespace brickfall::server {

/// The server cannot start as asked: TLS files that do not load, an address in use.
class ServerSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The number of request threads for `options` (and so the store connections they need).
int RequestThreads(const ServerOptions& options);

/// brickfall-cloud's HTTP or HTTPS server: the API over a store, with the thread pool, the
/// timeouts and the limits of `options`.
class CloudServer {
 public:
  /// Throws ServerSetupError when the TLS certificate or key cannot be loaded.
  CloudServer(const ServerOptions& options, SaveStore& store);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  /// Takes the address of the options and returns the port (the one picked for port 0).
  /// Throws ServerSetupError when the address cannot be used.
  int Bind();
  /// Serves on the bound address until Stop(), then answers the requests in flight and
  /// returns. False when serving failed.
  bool Serve();
  /// Safe from any thread: stops taking connections, so that Serve() returns.
  void Stop();

 private:
  ServerOptions options_;
  ApiContext api_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace brickfall::server
