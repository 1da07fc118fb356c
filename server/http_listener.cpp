/*
 * Accepts connections in a self-renewing chain: each completed accept hands its socket to a
 * session and starts the next, while a failed one first waits on a timer. Bind() must succeed
 * before Start(), since accepting needs an open, listening socket. Each session holds itself alive
 * through its own pending operations; the listener reaches it again only through the shared
 * registry when stopping.
 */
#include "server/http_listener.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include "server/cloud_server.hpp"

namespace brickfall::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Connections the kernel may hold before they are taken.
constexpr int kListenBacklog = 1024;

/// The peer's address as text, IPv4 also when it came as IPv4-mapped IPv6.
std::string PeerAddress(const tcp::socket& socket) {
  // The peer may already have gone by now; the error overload then gives "" instead of throwing
  // inside the accept handler.
  boost::system::error_code error;
  auto endpoint = socket.remote_endpoint(error);
  if (error) return "";
  net::ip::address address = endpoint.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    // Unwrapping the mapped form gives a client the same text over an IPv4 or a dual-stack socket,
    // and that text is what connections_->Open() receives.
    return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
  }
  return address.to_string();
}

}  // namespace

HttpListener::HttpListener(net::io_context& io, HttpService& service, RequestWorkers& workers,
                           const HttpLimits& limits, ServerMetrics& metrics,
                           ConnectionLimits* connections, net::ssl::context* tls)
    : io_(io),
      acceptor_(io),
      retry_(io),
      metrics_(metrics),
      connections_(connections),
      tls_(tls),
      shared_{service, workers, limits, metrics, connections, registry_} {}

int HttpListener::Bind(const std::string& host, int port) {
  const std::string where = host + ":" + std::to_string(port);
  boost::system::error_code error;
  tcp::resolver resolver(io_);
  auto found = resolver.resolve(host, std::to_string(port),
                                tcp::resolver::passive | tcp::resolver::numeric_service, error);
  if (error || found.empty()) {
    throw ServerSetupError("cannot listen on " + where + " (not an address here)");
  }
  // Only the first resolved address is used, even if the name has several.
  const tcp::endpoint endpoint = found.begin()->endpoint();
  acceptor_.open(endpoint.protocol(), error);
  // A restart need not wait for TIME_WAIT; no SO_REUSEPORT, which would let a second server
  // share the port unnoticed.
  if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
  // Each step runs only if those before it succeeded, so the first failure is the one left in
  // error.
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(kListenBacklog, error);
  if (error) {
    throw ServerSetupError("cannot listen on " + where + " (in use, or not an address here)");
  }
  // Asked of the socket, not taken from the argument: for port 0 the system has picked one.
  return acceptor_.local_endpoint().port();
}

void HttpListener::Start() {
  net::post(acceptor_.get_executor(), [this] { Accept(); });
}

void HttpListener::Stop() {
  net::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    // Closing comes first: a pending accept then ends as aborted, and the cancelled retry's
    // handler still runs but finds the acceptor closed, so neither starts another accept.
    acceptor_.close(ignored);
    retry_.cancel();
    registry_.StopAll();
  });
}

void HttpListener::Accept() {
  acceptor_.async_accept(
      net::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted || !acceptor_.is_open()) return;
        if (!error) {
          boost::system::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          std::string peer = PeerAddress(socket);
          // A refused connection still gets a session, which answers the refusal over plain HTTP
          // or just closes under TLS. The session gives the place back through Close() only if it
          // was admitted.
          auto admission =
              connections_ ? connections_->Open(peer) : ConnectionLimits::Admission::Admitted;
          if (admission != ConnectionLimits::Admission::Admitted) {
            metrics_.CountRefusedConnection(admission == ConnectionLimits::Admission::PerAddress);
          }
          if (tls_) {
            std::make_shared<HttpSession<TlsStream>>(TlsStream(std::move(socket), *tls_),
                                                     std::move(peer), admission, shared_)
                ->Start();
          } else {
            std::make_shared<HttpSession<PlainStream>>(PlainStream(std::move(socket)),
                                                       std::move(peer), admission, shared_)
                ->Start();
          }
        }
        if (!error) return Accept();
        // Out of descriptors, say: the next connection may find some again, after a pause that
        // keeps this from spinning.
        retry_.expires_after(std::chrono::milliseconds(50));
        retry_.async_wait([this](boost::system::error_code) {
          if (acceptor_.is_open()) Accept();
        });
      });
}

}  // namespace brickfall::server
