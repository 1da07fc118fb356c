/*
 * Speaks TCP to a local server through a bare socket, so that a test decides on each byte and on
 * when it is sent. A failed constructor leaves fd_ at -1, and the other methods check for that
 * before they touch the socket. HeaderLines() then examines the text that ReadToEnd() gathered.
 */
#include "server/support/raw_connection.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

RawConnection::RawConnection(int port, const std::string& source) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The bind comes before the connect because it fixes the address the server sees as the peer.
  // Its port is left at 0, so the system picks one.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(const std::string& text) {
  if (fd_ < 0) return false;
  std::size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test program. send() may take only part of the text, hence the loop.
    ssize_t done = send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    sent += static_cast<std::size_t>(done);
  }
  return true;
}

std::string RawConnection::ReadToEnd(std::chrono::milliseconds timeout) {
  std::string answer;
  if (fd_ < 0) return answer;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[16384];
  for (;;) {
    // The time left is worked out anew each round, so a server that trickles bytes cannot stretch
    // the total wait.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  return answer;
}

bool RawConnection::EndedByServer() {
  if (fd_ < 0) return true;
  char byte;
  // MSG_PEEK leaves a waiting byte for ReadToEnd(). A result of 0 is an orderly close, while an
  // empty but open connection gives EAGAIN.
  ssize_t got = recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got == 0) return true;
  return got < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
}

int HeaderLines(const std::string& answer, const std::string& line) {
  const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
  int count = 0;
  // Starting at the first line break skips the status line: in "HTTP/1.1 200 OK\r\nConnection:
  // close" the break is at 15 and the comparison starts at 17.
  for (std::size_t at = head.find("\r\n"); at != std::string::npos;
       at = head.find("\r\n", at + 2)) {
    if (strncasecmp(head.c_str() + at + 2, line.c_str(), line.size()) == 0) ++count;
  }
  return count;
}

}  // namespace testing_support
