#include "server/connection_end.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cstring>
#include <string>

namespace brickfall::server {

namespace {

/// The port and address of a socket address, to compare with what httplib reports.
bool Matches(const sockaddr_storage& address, const std::string& ip, int port) {
  char text[INET6_ADDRSTRLEN] = "";
  int found = -1;
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    found = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    found = ntohs(v6.sin6_port);
  }
  return found == port && ip == text;
}

/// The descriptor of the open socket between these two ends, or -1. httplib does not hand its
/// socket to handlers; the two ends name it, as no two open TCP sockets share them.
int FindSocket(const httplib::Request& request) {
  rlimit limit{};
  int highest = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                    ? static_cast<int>(limit.rlim_cur)
                    : 65536;
  for (int fd = 3; fd < highest; ++fd) {
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (!Matches(local, request.local_addr, request.local_port)) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    if (Matches(peer, request.remote_addr, request.remote_port)) return fd;
  }
  return -1;
}

/// Whether the connection this thread serves was asked to end (pending) or has ended. A worker
/// serves one connection from accept to close and forgets it then (ForgetEndedConnection()),
/// so every later request on this thread comes on that same connection, even when its peer's
/// address can no longer be read.
struct EndedConnection {
  bool pending = false;  ///< asked for; the answer is not written yet
  bool ended = false;    ///< done: the sending side is shut
};
thread_local EndedConnection ending;

}  // namespace

void EndConnectionAfterAnswer(httplib::Response& response) {
  response.set_header("Connection", "close");
  ending.pending = true;
}

void ConnectionAnswered(const httplib::Request& request) {
  if (!ending.pending) return;
  ending.pending = false;
  ending.ended = true;
  // The answer is out: a FIN follows it, and nothing more is sent on this connection.
  if (int fd = FindSocket(request); fd >= 0) shutdown(fd, SHUT_WR);
}

bool RefuseOnEndedConnection() {
  return ending.ended;
}

void ForgetEndedConnection() {
  ending = {};
}

bool HasBody(const httplib::Request& request) {
  if (request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos) {
    return true;
  }
  return request.get_header_value<std::uint64_t>("Content-Length") > 0;
}

}  // namespace brickfall::server
