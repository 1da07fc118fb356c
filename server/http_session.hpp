#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/connection_limits.hpp"
#include "server/http_limits.hpp"
#include "server/http_service.hpp"
#include "server/request_workers.hpp"
#include "server/server_metrics.hpp"
#include "server/session_registry.hpp"

namespace brickfall::server {

/// What the connections of one listener share; it outlives them.
struct SessionShared {
  HttpService& service;
  RequestWorkers& workers;
  const HttpLimits& limits;
  ServerMetrics& metrics;
  ConnectionLimits* connections;  ///< null where connections are not limited (metrics)
  SessionRegistry& registry;
};

using PlainStream = boost::beast::tcp_stream;
using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

/// One client connection, served on an I/O thread without ever blocking it: requests are read
/// under a deadline for the whole request and bounds on the head, handed to the service, and
/// their bodies, within the service's limit, read only when it admits them; the service's
/// answer is made on a request thread. A request that cannot be read strictly (a malformed or
/// ambiguous head: two Content-Lengths, Transfer-Encoding with Content-Length, too many or too
/// large header lines) is answered 400 and the connection ends; a connection that ends after an
/// answer whose request was not read whole is drained for a while first, so that the client
/// can read the answer. `Stream` is PlainStream or TlsStream.
template <class Stream>
class HttpSession : public StoppableSession,
                    public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  /// `admission`: what the connection limits said of it; a connection past them is answered
  /// 429 (its address holds too many) or 503 (the server does) and closed.
  HttpSession(Stream stream, std::string peer, ConnectionLimits::Admission admission,
              SessionShared& shared);
  ~HttpSession() override;

  /// Starts serving; call once, from any thread.
  void Start();
  void Stop() override;

 private:
  using Clock = std::chrono::steady_clock;
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

  boost::beast::tcp_stream& Tcp();
  void Begin();
  void AwaitRequest();
  void ReadHead();
  void OnHead(boost::beast::error_code error);
  void ReadBody(std::size_t limit);
  void OnBody(boost::beast::error_code error);
  void Dispatch();
  /// The layer's own answer (a request it could not read) on a connection that then ends.
  void Refuse(int status, const std::string& message);
  void Answer();
  void AfterAnswer(boost::beast::error_code error, bool keepAlive);
  void Linger();
  void Drain();
  void Close();

  Stream stream_;
  std::string peer_;
  ConnectionLimits::Admission admission_;
  SessionShared& shared_;
  boost::beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  HttpRequest request_;
  HttpResponse response_;
  std::string out_;             ///< the answer being written
  Clock::time_point accepted_;  ///< when the connection was taken
  Clock::time_point started_;   ///< the first byte of the request being served
  Clock::time_point deadline_;  ///< by when that request must have been read
  bool headRead_ = false;       ///< the request being answered has a head
  bool waiting_ = false;        ///< waiting for the first byte of a request
  bool stopping_ = false;       ///< answer what is under way, then end
  bool closed_ = false;
  int served_ = 0;           ///< answers written
  std::size_t drained_ = 0;  ///< bytes dropped while lingering
  Clock::time_point lingerUntil_;
};

extern template class HttpSession<PlainStream>;
extern template class HttpSession<TlsStream>;

}  // namespace brickfall::server
