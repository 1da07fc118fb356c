#pragma once

#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/cloud_api.hpp"

namespace engine {

/// One HTTP request to the cloud server; `path` starts with "/".
struct HttpRequest {
  std::string method = "GET";
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType;
};

/// The server's answer; `status` 0 when no usable one came (no connection, the deadline passed,
/// an answer over the limits).
struct HttpResponse {
  int status = 0;
  /// Header names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
  /// Why no answer came, for the log.
  std::string error;

  /// The value of the header `name`, in any case; "" when the answer has none.
  std::string Header(std::string name) const {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
};

/// What a transport takes from a server, at most. An answer beyond them is dropped whole and
/// reported as no answer: nothing of it reaches the game.
struct HttpLimits {
  /// Bytes of an answer's body, as it arrives: the largest document a slot holds.
  std::size_t maxBodyBytes = brickfall::protocol::kMaxDocumentBytes;
  /// Bytes of an answer's status line and headers together.
  std::size_t maxHeaderBytes = 16 * 1024;
  /// Seconds of real time for a whole request, from its start to the answer's last byte.
  double deadlineSeconds = 10;
  /// Seconds of real time to reach the server.
  double connectSeconds = 3;
};

/// Carries requests to the server without ever holding up a frame: the desktop sends them from
/// one worker thread, the browser through fetch. Completions run on the main thread, from
/// DeliverFinished, in the order the requests finished.
///
/// Answers are taken within the transport's HttpLimits, never decompressed (an answer with a
/// Content-Encoding is refused), and redirects are not followed. Destroying the transport never
/// waits on the network: requests still queued are dropped, the one under way is stopped, and
/// their completions never run.
class HttpTransport {
 public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~HttpTransport() = default;
  /// Queues `request` for the server at `baseUrl` ("https://host:port"); returns at once.
  virtual void Send(const std::string& baseUrl, HttpRequest request, Completion done) = 0;
  /// Runs the completions of the requests that have finished; main thread, frame start.
  virtual void DeliverFinished() = 0;
};

/// The transport of the platform the game was built for.
std::unique_ptr<HttpTransport> MakePlatformHttpTransport(const HttpLimits& limits = {});

}  // namespace engine
