#pragma once

#include <httplib.h>

namespace brickfall::server {

/// Ends the request's connection once `response` is written, for answers given without reading
/// the whole body (a body past the limit, a refusal before routing). httplib keeps a connection
/// open whatever the handler says and would read the unread body as the next request, which
/// behind a load balancer that reuses connections lets one client's body pass as a request of
/// its own. So the answer says "Connection: close", ConnectionAnswered() then shuts the socket's
/// sending side, and whatever else arrives on it is refused (RefuseOnEndedConnection()).
void EndConnectionAfterAnswer(httplib::Response& response);

/// Called after each answer is written, on the thread that wrote it.
void ConnectionAnswered(const httplib::Request& request);

/// Whether `request` came on a connection that was ended after an earlier answer: it is the
/// unread rest of a body, and must not be served.
bool RefuseOnEndedConnection();

/// Called on a worker once it has closed a connection: nothing of it is remembered.
void ForgetEndedConnection();

/// Whether the request says it carries a body (Content-Length above 0, or chunked).
bool HasBody(const httplib::Request& request);

}  // namespace brickfall::server
