/*
 * Fills in JSON answers, mostly errors, on a response the caller owns; nothing is sent here. The
 * error helpers all end in ReplyJson, which overwrites status, body and Content-Type but leaves
 * other headers, so a Retry-After set beforehand survives.
 */
#include "server/http_replies.hpp"

#include "protocol/cloud_api.hpp"

namespace brickfall::server {

namespace {

// How long a client should wait before trying again when the store is down or the server is
// busy, in seconds.
constexpr int kStoreRetryAfterSeconds = 2;
constexpr int kBusyRetryAfterSeconds = 1;

}  // namespace

void ReplyJson(HttpResponse& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.SetContent(body.dump(), "application/json");
}

void ReplyError(HttpResponse& response, int status, const std::string& message) {
  ReplyJson(response, status, {{"error", message}});
}

// For 5 the header reads "5" and the message ends "try again in 5 s", so programs and people get
// the same wait.
void ReplyTooMany(HttpResponse& response, int retryAfterSeconds) {
  response.SetHeader(protocol::kRetryAfterHeader, std::to_string(retryAfterSeconds));
  ReplyError(response, 429,
             "too many requests; try again in " + std::to_string(retryAfterSeconds) + " s");
}

void ReplyStoreUnavailable(HttpResponse& response) {
  response.SetHeader(protocol::kRetryAfterHeader, std::to_string(kStoreRetryAfterSeconds));
  ReplyError(response, 503, "the save store is unavailable; try again soon");
}

void ReplyBusy(HttpResponse& response) {
  response.SetHeader(protocol::kRetryAfterHeader, std::to_string(kBusyRetryAfterSeconds));
  ReplyError(response, 503, "the server is busy; try again soon");
}

// Codes without a case fall into two groups: 502 gives "internal error", 403 gives "request
// refused".
std::string DefaultErrorMessage(int status) {
  switch (status) {
    case 400:
      return "malformed request";
    case 404:
      return "no such endpoint";
    case 405:
      return "method not allowed";
    case 408:
      return "the request took too long";
    case 413:
      return "the request body is too large";
    default:
      return status >= 500 ? "internal error" : "request refused";
  }
}

}  // namespace brickfall::server
