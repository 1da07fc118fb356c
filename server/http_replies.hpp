#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "server/http_response.hpp"

namespace brickfall::server {

/// Answers `status` with the JSON body `{"error": message}`.
void ReplyError(HttpResponse& response, int status, const std::string& message);

/// Answers `status` with a JSON body.
void ReplyJson(HttpResponse& response, int status, const nlohmann::json& body);

/// Answers 429 with Retry-After, for a request over a rate limit.
void ReplyTooMany(HttpResponse& response, int retryAfterSeconds);

/// Answers 503 with Retry-After, when the store cannot serve.
void ReplyStoreUnavailable(HttpResponse& response);

/// Answers 503 with Retry-After, when every request thread is busy and the queue is full.
void ReplyBusy(HttpResponse& response);

/// The error text for a status that carries no message of ours.
std::string DefaultErrorMessage(int status);

}  // namespace brickfall::server
