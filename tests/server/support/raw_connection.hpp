#pragma once

#include <chrono>
#include <string>

namespace testing_support {

/// A raw TCP connection to a server on this machine, to send what an HTTP client library would
/// not: requests in pieces, ambiguous heads, nothing at all.
class RawConnection {
 public:
  /// Connects to 127.0.0.1:`port` from `source`, an address of 127.0.0.0/8, so that a test can
  /// be many clients at once.
  explicit RawConnection(int port, const std::string& source = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  /// False when the connection is gone.
  bool Send(const std::string& text);
  /// What the server sends until it ends the connection, or until `timeout` passes.
  std::string ReadToEnd(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Whether the server has ended the connection (without waiting).
  bool EndedByServer();

 private:
  int fd_ = -1;
};

/// How many times `line` (such as "Connection: close", in any case) starts a header line of
/// the answer's head.
int HeaderLines(const std::string& answer, const std::string& line);

}  // namespace testing_support
