/*
 * Builds the JSON answers that handlers give, with errors in one common shape. The error helpers
 * all end in ReplyJson(), which sets status and body together; those for 429 and 503 first add a
 * Retry-After header.
 */
#include "server/http_replies.hpp"

namespace brickfall::server {

namespace {

// How long a client should wait before trying again when the store is down, in seconds.
constexpr int kStoreRetryAfterSeconds = 2;

}  // namespace

void ReplyJson(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  // Strings in the body must be valid UTF-8, as dump() throws on others.
  response.set_content(body.dump(), "application/json");
}

void ReplyError(httplib::Response& response, int status, const std::string& message) {
  // The inner braces form a key and value pair, so this becomes an object and not an array.
  ReplyJson(response, status, {{"error", message}});
}

void ReplyTooMany(httplib::Response& response, int retryAfterSeconds) {
  response.set_header("Retry-After", std::to_string(retryAfterSeconds));
  ReplyError(response, 429,
             "too many requests; try again in " + std::to_string(retryAfterSeconds) + " s");
}

void ReplyStoreUnavailable(httplib::Response& response) {
  response.set_header("Retry-After", std::to_string(kStoreRetryAfterSeconds));
  ReplyError(response, 503, "the save store is unavailable; try again soon");
}

std::string DefaultErrorMessage(int status) {
  switch (status) {
    case 400:
      return "malformed request";
    case 404:
      return "no such endpoint";
    case 405:
      return "method not allowed";
    case 413:
      return "the request body is too large";
    case 414:
      return "the request path is too long";
    case 416:
      return "range not satisfiable";
    // Other statuses from 500 up count as internal errors; the rest, such as 403, read as a
    // refusal.
    default:
      return status >= 500 ? "internal error" : "request refused";
  }
}

}  // namespace brickfall::server
