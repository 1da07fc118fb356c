#pragma once

#include <string>
#include <vector>

#include "server/http_request.hpp"

namespace brickfall::server {

/// The address a request came from: the peer's, or, when the peer is one of `trustedProxies`,
/// the nearest address in X-Forwarded-For that is not itself a trusted proxy.
std::string ClientAddress(const HttpRequest& request,
                          const std::vector<std::string>& trustedProxies);

/// The key under which an address is rate limited: an IPv4 address as it is (also when written
/// as IPv4-mapped IPv6), an IPv6 address by its /64 network, which one host usually holds whole.
std::string RateKey(const std::string& address);

}  // namespace brickfall::server
