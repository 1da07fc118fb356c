// The desktop's HTTP transport: libcurl on one worker thread. Requests go out one at a time in
// the order they were sent; their answers wait in a queue until the main thread collects them at
// the start of a frame. It is a module of its own, loaded by http_module.cpp with the first
// request, so that a game that never talks to the cloud does not load libcurl.
//
// Every answer is bounded while it arrives: its headers and body by the transport's HttpLimits,
// its whole time by a deadline that covers connecting, the head and the body. curl decompresses
// nothing unless asked (it is not), and follows no redirect unless asked (it is not either).

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/services/http_transport.hpp"

namespace engine {

namespace {

/// How long quitting waits for the request under way to stop, milliseconds. curl stops at once
/// when woken; this bounds the rare case it cannot (a name lookup the system has not answered).
constexpr int kQuitWaitMs = 500;
/// How often the worker looks at the stop flag while a request runs, milliseconds, should a
/// wake-up be missed.
constexpr int kPollMs = 200;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

/// Whether a header's name or value could end the line it stands on.
bool BreaksLine(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

/// What the transport's threads share. The worker holds it too, so that it outlives a transport
/// that stopped waiting for it.
struct Shared {
  struct Job {
    std::string baseUrl;
    HttpRequest request;
    HttpTransport::Completion done;
    HttpResponse response;
  };

  explicit Shared(const HttpLimits& limits) : limits(limits), multi(curl_multi_init()) {}
  ~Shared() {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }

  const HttpLimits limits;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> pending;
  std::deque<Job> finished;
  bool stopping = false;
  bool exited = false;
  std::atomic<bool> stop{false};
  /// Made on the main thread; curl_multi_wakeup may be called from any thread.
  CURLM* const multi;
  /// Worker thread only; kept from request to request, so that its connection is reused.
  CURL* easy = nullptr;
};

/// One answer as it arrives, checked against the limits on the worker thread.
struct Receiving {
  Receiving(const HttpLimits& limits, HttpResponse& response)
      : limits(limits), response(response) {}

  const HttpLimits& limits;
  HttpResponse& response;
  std::size_t headerBytes = 0;
  /// Why the answer was dropped; "" while it is within the limits.
  std::string refused;

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<Receiving*>(self)->Header(std::string(data, size * count));
  }
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<Receiving*>(self)->Body(data, size * count);
  }

  /// A failing return value: curl stops the transfer when a callback takes less than it got.
  std::size_t Refuse(std::string why, std::size_t got) {
    refused = std::move(why);
    return got == 0 ? 1 : 0;
  }

  std::size_t Header(const std::string& line) {
    headerBytes += line.size();
    if (headerBytes > limits.maxHeaderBytes) {
      return Refuse("the answer's headers are larger than " +
                        std::to_string(limits.maxHeaderBytes) + " bytes",
                    line.size());
    }
    if (line.rfind("HTTP/", 0) == 0) {
      response.headers.clear();  // a new answer (after "100 Continue")
      return line.size();
    }
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) return line.size();
    std::string name = Lower(Trim(line.substr(0, colon)));
    std::string value = Trim(line.substr(colon + 1));
    if (name == "content-encoding" && Lower(value) != "identity") {
      // Never asked for: a compressed body could inflate to any size.
      return Refuse("the answer is compressed (" + value + "), which was not asked for",
                    line.size());
    }
    if (name == "content-length") {
      char* end = nullptr;
      unsigned long long length = std::strtoull(value.c_str(), &end, 10);
      if (end != value.c_str() && length > limits.maxBodyBytes) {
        return Refuse("the answer is larger than " + std::to_string(limits.maxBodyBytes) +
                          " bytes (" + value + ")",
                      line.size());
      }
    }
    response.headers[name] = value;
    return line.size();
  }

  std::size_t Body(const char* data, std::size_t size) {
    if (response.body.size() + size > limits.maxBodyBytes) {
      return Refuse("the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes",
                    size);
    }
    response.body.append(data, size);
    return size;
  }
};

/// Runs one request to its end, or until the transport stops; worker thread only.
HttpResponse Perform(Shared& shared, const std::string& baseUrl, const HttpRequest& request) {
  HttpResponse response;
  for (const auto& [name, value] : request.headers) {
    if (BreaksLine(name) || BreaksLine(value)) {
      response.error = "the request's header " + name + " holds a line break; it was not sent";
      return response;
    }
  }
  if (BreaksLine(request.contentType)) {
    response.error = "the request's content type holds a line break; it was not sent";
    return response;
  }
  if (!shared.easy) shared.easy = curl_easy_init();
  CURL* easy = shared.easy;
  if (!easy || !shared.multi) {
    response.error = "the HTTP client could not start";
    return response;
  }
  // Keeps the connection and the name cache; forgets the options of the request before.
  curl_easy_reset(easy);

  const HttpLimits& limits = shared.limits;
  Receiving receiving(limits, response);
  const std::string url = baseUrl + request.path;
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) {
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  }
  if (!request.contentType.empty()) {
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
  }
  // No "Expect: 100-continue" round trip before a body.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#endif
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // https:// servers must show a certificate the system trusts, for their own name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.deadlineSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Receiving::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &receiving);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receiving::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiving);
  if (request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    if (request.method != "POST") {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (!request.body.empty() || request.method != "DELETE") {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
  }

  CURLcode result = CURLE_OK;
  bool done = false;
  curl_multi_add_handle(shared.multi, easy);
  while (!done && !shared.stop) {
    int running = 0;
    if (curl_multi_perform(shared.multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(shared.multi, &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        result = message->data.result;
        done = true;
      }
    }
    if (!done) curl_multi_poll(shared.multi, nullptr, 0, kPollMs, nullptr);
  }
  curl_multi_remove_handle(shared.multi, easy);
  curl_slist_free_all(headers);

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  if (done && result == CURLE_OK && receiving.refused.empty()) {
    response.status = int(status);
    return response;
  }
  HttpResponse failed;
  if (!receiving.refused.empty()) {
    failed.error = receiving.refused;
  } else if (!done) {
    failed.error = "stopped";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    failed.error = "no whole answer within " + std::to_string(int(limits.deadlineSeconds)) + " s";
  } else if (result == CURLE_FILESIZE_EXCEEDED) {
    failed.error = "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else {
    failed.error = curl_easy_strerror(result);
  }
  // The connection of a broken answer is not reused.
  curl_easy_cleanup(shared.easy);
  shared.easy = nullptr;
  return failed;
}

void Work(std::shared_ptr<Shared> shared) {
  for (;;) {
    Shared::Job job;
    {
      std::unique_lock<std::mutex> lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stopping || !shared->pending.empty(); });
      if (shared->stopping) break;
      job = std::move(shared->pending.front());
      shared->pending.pop_front();
    }
    job.response = Perform(*shared, job.baseUrl, job.request);
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->stopping) break;
    shared->finished.push_back(std::move(job));
  }
  std::lock_guard<std::mutex> lock(shared->mutex);
  shared->exited = true;
  shared->wake.notify_all();
}

class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(const HttpLimits& limits) {
    static std::once_flag initialized;
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared_ = std::make_shared<Shared>(limits);
  }

  ~CurlTransport() override {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->stopping = true;
      shared_->pending.clear();  // a queued sign-out is dropped: the server ends it in time
    }
    shared_->stop = true;
    shared_->wake.notify_all();
    if (shared_->multi) curl_multi_wakeup(shared_->multi);
    if (!worker_.joinable()) return;
    std::unique_lock<std::mutex> lock(shared_->mutex);
    bool exited = shared_->wake.wait_for(lock, std::chrono::milliseconds(kQuitWaitMs),
                                         [this] { return shared_->exited; });
    lock.unlock();
    if (exited) {
      worker_.join();
    } else {
      worker_.detach();  // it holds what it uses, and ends on its own
    }
  }

  void Send(const std::string& baseUrl, HttpRequest request, Completion done) override {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->pending.push_back({baseUrl, std::move(request), std::move(done), {}});
      if (!worker_.joinable()) worker_ = std::thread(Work, shared_);
    }
    shared_->wake.notify_all();
  }

  void DeliverFinished() override {
    std::deque<Shared::Job> finished;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      finished.swap(shared_->finished);
    }
    for (Shared::Job& job : finished) job.done(std::move(job.response));
  }

 private:
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace

}  // namespace engine

/// The module's entry point (see http_module.cpp): a new transport, which the caller owns.
extern "C" engine::HttpTransport* BrickfallNewHttpTransport(const engine::HttpLimits& limits) {
  return new engine::CurlTransport(limits);
}
