// The browser's HTTP transport: the page's fetch (engine/web/http_fetch.js). The browser runs it
// beside the page's own work and calls back on the main thread; the answers wait in a queue until
// the frame starts, as on the desktop.
//
// The limits are those of the desktop as far as a page can keep them: the body is taken within
// its limit as it streams in (after the browser's own decompression, which a page cannot turn
// off), the headers a page may see within theirs, the whole request within its deadline, and no
// redirect is followed. The browser bounds the rest of the head itself.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/http_transport.hpp"
#include "engine/web/browser_externs.hpp"

namespace engine {

namespace {

struct Finished {
  HttpTransport::Completion done;
  HttpResponse response;
};
using FinishedQueue = std::deque<Finished>;

/// One request in flight; the page holds it until its callback.
struct Call {
  HttpTransport::Completion done;
  // Shared with the transport, so that an answer after the transport has gone lands safely.
  std::shared_ptr<FinishedQueue> finished;
  HttpLimits limits;
  /// Where the page writes the answer's body and headers.
  std::vector<char> body;
  std::vector<char> headers;
};

/// The page's error codes (http_fetch.js), for the log.
std::string Why(int error, const HttpLimits& limits) {
  switch (error) {
    case 2:
      return "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    case 3:
      return "no whole answer within " + std::to_string(int(limits.deadlineSeconds)) + " s";
    case 4:
      return "the server answered with a redirect, which is not followed";
    case 5:
      return "the answer's headers are larger than " + std::to_string(limits.maxHeaderBytes) +
             " bytes";
    default:
      return "the server cannot be reached";
  }
}

bool BreaksLine(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

/// "name: value\r\n" lines as the page wrote them, names in lower case already.
void ReadHeaders(const std::string& raw, HttpResponse& response) {
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find("\r\n", start);
    if (end == std::string::npos) end = raw.size();
    std::string line = raw.substr(start, end - start);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::size_t value = line.find_first_not_of(' ', colon + 1);
      response.headers[line.substr(0, colon)] =
          value == std::string::npos ? "" : line.substr(value);
    }
    start = end + 2;
  }
}

class FetchHttpTransport : public HttpTransport {
 public:
  explicit FetchHttpTransport(const HttpLimits& limits) : limits_(limits) {}

  void Send(const std::string& baseUrl, HttpRequest request, Completion done) override {
    std::string lines;
    bool refused = BreaksLine(request.contentType);
    for (const auto& [name, value] : request.headers) {
      refused = refused || BreaksLine(name) || BreaksLine(value);
      lines += name + ": " + value + "\n";
    }
    if (!request.contentType.empty()) lines += "Content-Type: " + request.contentType + "\n";
    if (refused) {
      HttpResponse response;
      response.error = "a header of the request holds a line break; it was not sent";
      finished_->push_back({std::move(done), std::move(response)});
      return;
    }

    auto call = std::make_unique<Call>();
    call->done = std::move(done);
    call->finished = finished_;
    call->limits = limits_;
    call->body.resize(limits_.maxBodyBytes);
    call->headers.resize(limits_.maxHeaderBytes);
    const std::string url = baseUrl + request.path;
    Call* sent = call.release();  // Ended takes it back
    brickfall_web_http_send(request.method.c_str(), url.c_str(), lines.c_str(), request.body.data(),
                            int(request.body.size()), sent->body.data(), int(sent->body.size()),
                            sent->headers.data(), int(sent->headers.size()),
                            int(limits_.deadlineSeconds * 1000), &Ended, sent);
  }

  void DeliverFinished() override {
    FinishedQueue due;
    due.swap(*finished_);
    for (Finished& entry : due) entry.done(std::move(entry.response));
  }

 private:
  /// Runs on the main thread when the page's request ends, whatever its outcome.
  static void Ended(void* userData, int status, int bodyLength, int headerLength, int error) {
    std::unique_ptr<Call> call(static_cast<Call*>(userData));
    HttpResponse response;
    if (error == 0) {
      response.status = status;
      response.body.assign(call->body.data(), std::size_t(bodyLength));
      ReadHeaders(std::string(call->headers.data(), std::size_t(headerLength)), response);
    } else {
      response.error = Why(error, call->limits);
    }
    call->finished->push_back({std::move(call->done), std::move(response)});
  }

  const HttpLimits limits_;
  std::shared_ptr<FinishedQueue> finished_ = std::make_shared<FinishedQueue>();
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport(const HttpLimits& limits) {
  return std::make_unique<FetchHttpTransport>(limits);
}

}  // namespace engine
