#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A server on a loopback port that answers as a hostile or broken cloud server would: with raw
/// bytes a test writes as it likes (a body that never ends, one byte at a time, a compressed
/// bomb...). It stands in for what the real brickfall-cloud never does. Each connection runs on
/// its own thread; the server stops them all when it goes, and no answer runs past
/// kLongestAnswer.
class HostileHttpServer {
 public:
  /// The longest any answer keeps writing, whatever the test asked.
  static constexpr std::chrono::seconds kLongestAnswer{30};

  struct Request {
    std::string method, path;
    /// Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
  };

  /// The connection an answer is written to.
  class Connection {
   public:
    /// Writes all of `bytes`; false once the client has hung up, the server stops or the answer
    /// has run for kLongestAnswer.
    bool Write(const std::string& bytes);
    /// Waits up to `wait`; false when the server stops first.
    bool Pause(std::chrono::milliseconds wait);

   private:
    friend class HostileHttpServer;
    Connection(HostileHttpServer& server, int fd, void* tls)
        : server_(server), fd_(fd), tls_(tls) {}
    HostileHttpServer& server_;
    int fd_;
    void* tls_;
    /// A write found the client gone.
    bool hungUp_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  };

  /// Writes the answer to `request`; the connection closes when it returns.
  using Responder = std::function<void(const Request& request, Connection& connection)>;

  /// Listens on 127.0.0.1 at a free port; with `tls`, behind a self-signed certificate made for
  /// the occasion, which no system trusts.
  explicit HostileHttpServer(Responder responder, bool tls = false);
  ~HostileHttpServer();
  HostileHttpServer(const HostileHttpServer&) = delete;
  HostileHttpServer& operator=(const HostileHttpServer&) = delete;

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" (or https://).
  std::string url() const;

  /// The requests read so far, in order.
  std::vector<Request> Requests() const;
  /// Connections accepted so far (a TLS handshake that fails still counts).
  int connections() const { return connections_; }
  /// Answers that ended because the client hung up while they were still being written.
  int hungUp() const { return hungUp_; }
  /// Answers still being written.
  int writing() const { return writing_; }

  /// A whole answer: status line, the headers given, Content-Length and the body.
  static std::string Answer(int status, const std::string& body,
                            const std::vector<std::string>& headers = {});
  /// `size` zero bytes, compressed with gzip: a small body that inflates to `size`.
  static std::string GzipOfZeros(std::size_t size);

 private:
  void Accept();
  void Serve(int fd);
  /// Reads the next request of the connection into `request`; false when it closes first.
  bool ReadRequest(int fd, void* tls, std::string& data, Request& request);

  Responder responder_;
  void* tlsContext_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> hungUp_{0};
  std::atomic<int> writing_{0};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<int> open_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

/// The resident memory of this process, bytes.
std::size_t ResidentBytes();

}  // namespace testing_support
