/*
 * Turns an Authorization header into a signed-in device, or answers the request with the refusal.
 * The checks run from cheap to costly: header present, token well formed, digest found in the
 * store, account within its rate limit. The store is searched by the token's SHA-256 digest, so
 * the token itself is not passed to it.
 */
#include "server/device_auth.hpp"

#include <strings.h>

#include "protocol/identifiers.hpp"
#include "server/http_replies.hpp"
#include "server/secrets.hpp"

namespace brickfall::server {

namespace {

void ReplyUnauthorized(HttpResponse& response, const std::string& message) {
  response.SetHeader("WWW-Authenticate", "Bearer");
  ReplyError(response, 401, message);
}

/// The token of "Bearer TOKEN" (the scheme in any case), or "" when the header is not that.
std::string BearerToken(const std::string& header) {
  const std::string scheme = "bearer ";
  if (header.size() <= scheme.size() ||
      strncasecmp(header.c_str(), scheme.c_str(), scheme.size()) != 0) {
    return "";
  }
  // Extra spaces on either side are dropped: "Bearer  abc " yields "abc", and a header of only
  // spaces after the scheme yields "".
  auto begin = header.find_first_not_of(' ', scheme.size());
  if (begin == std::string::npos) return "";
  auto end = header.find_last_not_of(' ');
  return header.substr(begin, end - begin + 1);
}

}  // namespace

DeviceAuth::DeviceAuth(SaveStore& store, int accountRequestsPerMinute)
    : store_(store), perAccount_(accountRequestsPerMinute) {}

std::optional<Device> DeviceAuth::Authenticate(const HttpRequest& request, HttpResponse& response) {
  if (!request.HasHeader("Authorization")) {
    ReplyUnauthorized(response, "sign in first: the request has no Authorization: Bearer token");
    return std::nullopt;
  }
  std::string token = BearerToken(request.Header("Authorization"));
  // An empty or malformed token is turned away here without costing a store query.
  if (!protocol::LooksLikeDeviceToken(token)) {
    ReplyUnauthorized(response, "the device token is not valid");
    return std::nullopt;
  }
  std::string hash = Sha256Hex(token);
  std::optional<StoredCredential> found = store_.FindToken(hash);
  if (!found || !ConstantTimeEquals(found->hash, hash)) {
    ReplyUnauthorized(response, "the device token is not valid (signed out?)");
    return std::nullopt;
  }
  // Charged only once the token is accepted, so requests with bad tokens do not use up an
  // account's allowance.
  if (int wait = perAccount_.Take(found->accountId); wait > 0) {
    ReplyTooMany(response, wait);
    return std::nullopt;
  }
  return Device{found->accountId, hash};
}

}  // namespace brickfall::server
