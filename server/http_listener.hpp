#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <string>

#include "server/http_session.hpp"

namespace brickfall::server {

/// One listening address of the server: takes connections, holds them to the connection
/// limits, and serves each with an HttpSession on the I/O threads of `io`.
class HttpListener {
 public:
  /// `connections` may be null (no limits); `tls` null serves plain HTTP. All must outlive the
  /// listener, which must outlive the run of `io`.
  HttpListener(boost::asio::io_context& io, HttpService& service, RequestWorkers& workers,
               const HttpLimits& limits, ServerMetrics& metrics, ConnectionLimits* connections,
               boost::asio::ssl::context* tls);

  /// Binds `host`:`port` and listens; returns the port (the one picked for 0). Throws
  /// ServerSetupError when the address cannot be used.
  int Bind(const std::string& host, int port);
  /// Starts taking connections.
  void Start();
  /// Safe from any thread: stops taking connections and asks the open ones to end.
  void Stop();

 private:
  void Accept();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_;  ///< after a failed accept (out of descriptors)
  ServerMetrics& metrics_;
  ConnectionLimits* connections_;
  boost::asio::ssl::context* tls_;
  SessionRegistry registry_;
  SessionShared shared_;
};

}  // namespace brickfall::server
