/*
 * Serves scripted HTTP answers on a loopback port, plain or over TLS. One thread accepts
 * connections and gives each its own thread, which reads a request, records it, lets the responder
 * write raw bytes and then waits for the next request on the same connection. The mutex guards the
 * recorded requests, the open descriptors and the growing thread list, while the counters and the
 * stop flag are atomic. Blocking waits are either polls of 100 ms that look at the stop flag or
 * calls that a socket shutdown wakes.
 */
#include "support/hostile_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {

/// What one request may hold, at most: the game sends small ones.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 1024 * 1024;

std::string Lower(std::string text) {
  // The cast to unsigned char matters because std::tolower is undefined for negative values other
  // than EOF, which a byte above 127 could give.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// A TLS context with a fresh self-signed certificate for 127.0.0.1.
SSL_CTX* SelfSignedContext() {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name and the key signs its own certificate, which makes it
  // self-signed. The context keeps its own references, so the certificate and key can be freed
  // below.
  X509_set_issuer_name(certificate, name);
  X509_sign(certificate, key, EVP_sha256());
  SSL_CTX_use_certificate(context, certificate);
  SSL_CTX_use_PrivateKey(context, key);
  X509_free(certificate);
  EVP_PKEY_free(key);
  return context;
}

}  // namespace

bool HostileHttpServer::Connection::Write(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    if (server_.stopping_ || std::chrono::steady_clock::now() - started_ > kLongestAnswer) {
      return false;
    }
    pollfd ready{fd_, POLLOUT, 0};
    // The short poll lets a client that reads nothing hold the thread for about 100 ms before the
    // stop flag and the time limit are looked at again.
    if (::poll(&ready, 1, 100) <= 0) continue;
    long wrote = -1;
    // An error or hang-up skips the send and leaves wrote at -1, so it ends below like a failed
    // write.
    if (!(ready.revents & (POLLERR | POLLHUP))) {
      wrote = tls_ ? SSL_write(static_cast<SSL*>(tls_), bytes.data() + sent,
                               int(std::min<std::size_t>(bytes.size() - sent, 1 << 16)))
                   : ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    }
    if (wrote <= 0) {
      // A write that fails because the destructor shut the socket down is not counted as the
      // client leaving.
      hungUp_ = !server_.stopping_;
      return false;
    }
    sent += std::size_t(wrote);
  }
  return true;
}

// Sleeps in steps of 10 ms so that a long wait still ends early on a stop, or once the answer as a
// whole has run for kLongestAnswer.
bool HostileHttpServer::Connection::Pause(std::chrono::milliseconds wait) {
  auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    if (server_.stopping_ || std::chrono::steady_clock::now() - started_ > kLongestAnswer) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

HostileHttpServer::HostileHttpServer(Responder responder, bool tls)
    : responder_(std::move(responder)) {
  if (tls) tlsContext_ = SelfSignedContext();
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    throw std::runtime_error("the hostile server cannot listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  // The address was bound with port 0, so the system chose a free one, and getsockname is how it
  // becomes known.
  port_ = ntohs(address.sin_port);
  // Started last, since the accepting thread uses the listener and the TLS context at once.
  acceptor_ = std::thread([this] { Accept(); });
}

HostileHttpServer::~HostileHttpServer() {
  // The order matters. The flag and the listener's shutdown end the accept loop, and joining it
  // means no thread or descriptor is added afterwards. Shutting the open sockets then wakes
  // blocked reads and writes. The lock is released before the joins because each serving thread
  // takes it to remove its descriptor, and would otherwise deadlock with this one.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
  }
  for (std::thread& thread : threads_) thread.join();
  ::close(listener_);
  if (tlsContext_) SSL_CTX_free(static_cast<SSL_CTX*>(tlsContext_));
}

std::string HostileHttpServer::url() const {
  return std::string(tlsContext_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<HostileHttpServer::Request> HostileHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HostileHttpServer::Accept() {
  while (!stopping_) {
    int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    ++connections_;
    std::lock_guard<std::mutex> lock(mutex_);
    open_.push_back(fd);
    threads_.emplace_back([this, fd] { Serve(fd); });
  }
}

// Keeps unread bytes in `data` between calls: what follows one request's body is the start of the
// next. Returns false on a closed connection, a stop, or a head that passes kMaxHead without its
// blank line.
bool HostileHttpServer::ReadRequest(int fd, void* tls, std::string& data, Request& request) {
  auto more = [&]() {
    pollfd ready{fd, POLLIN, 0};
    while (!stopping_) {
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      long got = tls ? SSL_read(static_cast<SSL*>(tls), buffer, int(sizeof buffer))
                     : ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      data.append(buffer, std::size_t(got));
      return true;
    }
    return false;
  };
  std::size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHead || !more()) return false;
  }
  std::string head = data.substr(0, headEnd);
  data.erase(0, headEnd + 4);
  // find gives npos when the head has no header lines; min turns that into the head's size, and
  // the header loop then does not run.
  std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
  std::string first = head.substr(0, lineEnd);
  std::size_t space = first.find(' ');
  request.method = first.substr(0, space);
  // For "GET /a HTTP/1.1" this first keeps "/a HTTP/1.1", and the next line cuts it at the space
  // to "/a".
  request.path = space == std::string::npos ? "" : first.substr(space + 1);
  request.path = request.path.substr(0, request.path.find(' '));
  for (std::size_t at = lineEnd + 2; at < head.size();) {
    std::size_t end = std::min(head.find("\r\n", at), head.size());
    std::string line = head.substr(at, end - at);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
      request.headers[Lower(line.substr(0, colon))] = value;
    }
    at = end + 2;
  }
  std::size_t length = 0;
  auto declared = request.headers.find("content-length");
  if (declared != request.headers.end()) {
    // The declared length is capped at kMaxBody, and text that is no number counts as 0.
    length = std::min(kMaxBody, std::size_t(std::strtoull(declared->second.c_str(), nullptr, 10)));
  }
  while (data.size() < length) {
    if (!more()) return false;
  }
  request.body = data.substr(0, length);
  data.erase(0, length);
  return true;
}

void HostileHttpServer::Serve(int fd) {
  SSL* tls = nullptr;
  bool open = true;
  if (tlsContext_) {
    tls = SSL_new(static_cast<SSL_CTX*>(tlsContext_));
    SSL_set_fd(tls, fd);
    open = SSL_accept(tls) == 1;  // the game refuses the certificate
  }
  // Requests one after another on the connection, as the game keeps it alive.
  std::string data;
  Request request;
  while (open && ReadRequest(fd, tls, data, request)) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    Connection connection(*this, fd, tls);
    ++writing_;
    responder_(request, connection);
    // Counted before writing_ drops, so a test that has seen writing() return to 0 also sees this
    // hang-up.
    if (connection.hungUp_) ++hungUp_;
    --writing_;
    open = !connection.hungUp_;
    // Headers are added to the map without clearing it, so without this reset the next request
    // would inherit old ones.
    request = {};
  }
  if (tls) SSL_free(tls);
  std::lock_guard<std::mutex> lock(mutex_);
  // The descriptor leaves the list before it is closed, under the lock. Its number may be reused
  // after the close, and the destructor must not shut down a stranger's socket.
  open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
  ::close(fd);
}

std::string HostileHttpServer::Answer(int status, const std::string& body,
                                      const std::vector<std::string>& headers) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " Answer\r\n";
  for (const std::string& header : headers) answer += header + "\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return answer;
}

std::string HostileHttpServer::GzipOfZeros(std::size_t size) {
  z_stream stream{};
  // 15 asks for the largest window, and adding 16 makes zlib write a gzip header and trailer
  // instead of its own.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  std::size_t left = size;
  do {
    std::size_t take = std::min(left, zeros.size());
    left -= take;
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = unsigned(take);
    // Input goes in blocks of 1 MiB, and the last carries Z_FINISH: a size of 2.5 MiB takes 1, 1
    // and 0.5. A size of 0 still runs once and gives a valid empty stream.
    int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      // A full output buffer may mean that more is pending, so deflate is called again until it
      // leaves room.
      deflate(&stream, flush);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  } while (left > 0);
  deflateEnd(&stream);
  return out;
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  // The second field of statm counts resident pages, so 1000 pages of 4096 bytes give 4096000.
  return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

}  // namespace testing_support
