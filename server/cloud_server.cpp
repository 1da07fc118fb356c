#include "server/cloud_server.hpp"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <thread>

#include "protocol/cloud_api.hpp"
#include "server/bounded_task_queue.hpp"
#include "server/connection_end.hpp"
#include "server/install_api.hpp"

namespace brickfall::server {

namespace {

// Connections the kernel may hold while every thread is busy and the queue full (httplib asks
// for 5), idle seconds a kept-alive connection may hold a thread, and requests it may carry.
constexpr int kListenBacklog = 1024;
constexpr int kKeepAliveSeconds = 2;
constexpr int kKeepAliveRequests = 100;

/// An httplib server whose listen backlog can be widened once it is bound.
template <class Base>
class WideServer : public Base {
 public:
  using Base::Base;
  void WidenBacklog() { ::listen(this->svr_sock_, kListenBacklog); }
};

}  // namespace

int RequestThreads(const ServerOptions& options) {
  if (options.threads > 0) return options.threads;
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(2 * processors, 8, 64);
}

CloudServer::CloudServer(const ServerOptions& options, SaveStore& store)
    : options_(options), api_(store, options) {
  if (options.tlsCert.empty()) {
    http_ = std::make_unique<WideServer<httplib::Server>>();
  } else {
    auto https = std::make_unique<WideServer<httplib::SSLServer>>(options.tlsCert.c_str(),
                                                                  options.tlsKey.c_str());
    if (!https->is_valid()) {
      throw ServerSetupError("cannot load the TLS certificate " + options.tlsCert + " and key " +
                             options.tlsKey);
    }
    SSL_CTX_set_min_proto_version(https->ssl_context(), TLS1_2_VERSION);
    http_ = std::move(https);
  }

  const std::size_t threads = RequestThreads(options);
  const std::size_t queue = options.queue > 0 ? options.queue : 8 * threads;
  http_->new_task_queue = [threads, queue] {
    return new BoundedTaskQueue(threads, queue, ForgetEndedConnection);
  };
  http_->set_read_timeout(options.ioTimeout);
  http_->set_write_timeout(options.ioTimeout);
  http_->set_keep_alive_timeout(kKeepAliveSeconds);
  http_->set_keep_alive_max_count(kKeepAliveRequests);
  http_->set_payload_max_length(protocol::kMaxDocumentBytes);
  http_->set_tcp_nodelay(true);
  // httplib also sets SO_REUSEPORT, which lets a second server take the same port unnoticed and
  // share its connections; only SO_REUSEADDR (a restart need not wait for TIME_WAIT) is wanted.
  http_->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  InstallApi(*http_, api_);
}

CloudServer::~CloudServer() = default;

int CloudServer::Bind() {
  int port = options_.port;
  bool bound = port == 0 ? (port = http_->bind_to_any_port(options_.host)) > 0
                         : http_->bind_to_port(options_.host, port);
  if (!bound) {
    throw ServerSetupError("cannot listen on " + options_.host + ":" +
                           std::to_string(options_.port) + " (in use, or not an address here)");
  }
  if (options_.tlsCert.empty()) {
    static_cast<WideServer<httplib::Server>&>(*http_).WidenBacklog();
  } else {
    static_cast<WideServer<httplib::SSLServer>&>(*http_).WidenBacklog();
  }
  return port;
}

bool CloudServer::Serve() {
  return http_->listen_after_bind();
}

void CloudServer::Stop() {
  http_->stop();
}

}  // namespace brickfall::server
