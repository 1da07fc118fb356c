#pragma once

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One HTTP request to the cloud server; `path` starts with "/".
struct HttpRequest {
  std::string method = "GET";
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType;
};

/// The server's answer; `status` 0 when none came (no connection, timeout).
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

/// Carries requests to the server without ever holding up a frame: the desktop sends them from
/// one worker thread, the browser through fetch. Completions run on the main thread, from
/// DeliverFinished, in the order the requests finished.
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
std::unique_ptr<HttpTransport> MakePlatformHttpTransport();

}  // namespace engine
