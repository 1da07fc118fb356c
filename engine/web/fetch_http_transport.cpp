// The browser's HTTP transport: the page's fetch, through Emscripten's fetch library. The browser
// runs it beside the page's own work and calls back on the main thread; the answers wait in a
// queue until the frame starts, as on the desktop.

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/http_transport.hpp"

namespace engine {

namespace {

/// Milliseconds a request may take from start to end.
constexpr unsigned long kTimeoutMs = 10000;

struct Finished {
  HttpTransport::Completion done;
  HttpResponse response;
};
using FinishedQueue = std::deque<Finished>;

/// One request in flight; the fetch holds it until it ends.
struct Call {
  HttpRequest request;
  HttpTransport::Completion done;
  // Shared with the transport, so that an answer after the transport has gone lands safely.
  std::shared_ptr<FinishedQueue> finished;
  std::vector<std::string> headerText;
  std::vector<const char*> headers;
};

/// "Name: value" lines, names in lower case.
void ReadHeaders(emscripten_fetch_t* fetch, HttpResponse& response) {
  std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
  std::string raw(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = raw.find("\r\n", start);
    if (end == std::string::npos || end > length) end = length;
    std::string line = raw.substr(start, end - start);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
      std::size_t value = line.find_first_not_of(' ', colon + 1);
      response.headers[name] = value == std::string::npos ? "" : line.substr(value);
    }
    start = end + 2;
  }
}

/// Runs on the main thread when a fetch ends, whatever its status.
void Ended(emscripten_fetch_t* fetch) {
  std::unique_ptr<Call> call(static_cast<Call*>(fetch->userData));
  HttpResponse response;
  response.status = fetch->status;
  if (fetch->data && fetch->numBytes > 0) {
    response.body.assign(fetch->data, std::size_t(fetch->numBytes));
  }
  if (response.status == 0) {
    response.error = fetch->statusText[0] ? fetch->statusText : "the server cannot be reached";
  } else {
    ReadHeaders(fetch, response);
  }
  emscripten_fetch_close(fetch);
  call->finished->push_back({std::move(call->done), std::move(response)});
}

class FetchHttpTransport : public HttpTransport {
 public:
  void Send(const std::string& baseUrl, HttpRequest request, Completion done) override {
    auto call = std::make_unique<Call>();
    call->request = std::move(request);
    call->done = std::move(done);
    call->finished = finished_;
    for (const auto& [name, value] : call->request.headers) {
      call->headerText.push_back(name);
      call->headerText.push_back(value);
    }
    if (!call->request.contentType.empty()) {
      call->headerText.push_back("Content-Type");
      call->headerText.push_back(call->request.contentType);
    }
    for (const std::string& text : call->headerText) call->headers.push_back(text.c_str());
    call->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, call->request.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = call->headers.data();
    if (!call->request.body.empty()) {
      attr.requestData = call->request.body.data();
      attr.requestDataSize = call->request.body.size();
    }
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = Ended;
    attr.onerror = Ended;
    attr.userData = call.get();
    const std::string url = baseUrl + call->request.path;
    call.release();  // Ended takes it back
    emscripten_fetch(&attr, url.c_str());
  }

  void DeliverFinished() override {
    FinishedQueue due;
    due.swap(*finished_);
    for (Finished& entry : due) entry.done(std::move(entry.response));
  }

 private:
  std::shared_ptr<FinishedQueue> finished_ = std::make_shared<FinishedQueue>();
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() {
  return std::make_unique<FetchHttpTransport>();
}

}  // namespace engine
