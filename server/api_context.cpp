/*
 * Builds the state that the routes share from the server's options, and turns a request into its
 * rate-limit key.
 */
#include "server/api_context.hpp"

#include <cstdio>

#include "server/client_address.hpp"

namespace brickfall::server {

// Holds the store by reference, so the store must outlive the context; the proxy list is copied.
ApiContext::ApiContext(SaveStore& store, const ServerOptions& options)
    : store(store),
      auth(store, options.limits.perAccount),
      perAddress(options.limits.perAddress),
      signIns(options.limits.signIns),
      shares(options.limits.shares),
      reportsToHide(options.reportsToHide),
      cors(options.allowOrigins),
      trustedProxies(options.trustedProxies),
      log(stdout, options.accessLog, options.logFormat),
      readiness(store) {}

// The per-address and the sign-in limit both use this key.
std::string ApiContext::RateKeyOf(const HttpRequest& request) const {
  return RateKey(ClientAddress(request, trustedProxies));
}

}  // namespace brickfall::server
