/*
 * Settles which address a request counts as coming from, and which key an address is limited
 * under. ClientAddress() starts at the connection's peer and moves outward through X-Forwarded-For
 * while the hop it stands on is trusted. RateKey() folds the addresses of one IPv6 network into
 * one string.
 */
#include "server/client_address.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace brickfall::server {

namespace {

std::string Trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  auto end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

bool Trusted(const std::string& address, const std::vector<std::string>& trustedProxies) {
  return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
}

}  // namespace

std::string ClientAddress(const HttpRequest& request,
                          const std::vector<std::string>& trustedProxies) {
  std::string address = request.peerAddress;
  // An unlisted peer could write anything into the header, so it is not read then.
  if (!Trusted(address, trustedProxies) || !request.HasHeader("X-Forwarded-For")) {
    return address;
  }
  // Each proxy appends the address it got the request from; walk back from the nearest.
  std::vector<std::string> hops;
  std::stringstream list(request.Header("X-Forwarded-For"));
  for (std::string hop; std::getline(list, hop, ',');) hops.push_back(Trim(hop));
  for (auto it = hops.rbegin(); it != hops.rend(); ++it) {
    // An empty hop ends the walk at the trusted address before it. With P and Q trusted, peer P
    // and the header "A, B, Q" give B, and A is never looked at.
    if (it->empty()) break;
    address = *it;
    if (!Trusted(address, trustedProxies)) break;
  }
  return address;
}

std::string RateKey(const std::string& address) {
  unsigned char bytes[16];
  // Dotted IPv4 does not parse as IPv6 and comes back unchanged.
  if (inet_pton(AF_INET6, address.c_str(), bytes) != 1) return address;
  static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  char text[64];
  if (std::equal(kMapped, kMapped + 12, bytes)) {
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[12], bytes[13], bytes[14], bytes[15]);
  } else {
    std::snprintf(text, sizeof text, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", bytes[0], bytes[1],
                  bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
  }
  return text;
}

}  // namespace brickfall::server
