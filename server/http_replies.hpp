#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

namespace brickfall::server {

/// Answers `status` with the JSON body `{"error": message}`.
void ReplyError(httplib::Response& response, int status, const std::string& message);

/// Answers `status` with a JSON body.
void ReplyJson(httplib::Response& response, int status, const nlohmann::json& body);

/// Answers 429 with Retry-After, for a request over a rate limit.
void ReplyTooMany(httplib::Response& response, int retryAfterSeconds);

/// Answers 503 with Retry-After, when the store cannot serve.
void ReplyStoreUnavailable(httplib::Response& response);

/// The error text for a status that carries no message of ours (404 of an unknown path, 413 of
/// a body past the limit, 400 of a malformed request).
std::string DefaultErrorMessage(int status);

}  // namespace brickfall::server
