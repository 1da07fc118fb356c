// The desktop's HTTP transport: cpp-httplib on one worker thread. Requests go out one at a time
// in the order they were sent; their answers wait in a queue until the main thread collects them
// at the start of a frame. It is a module of its own (with cpp-httplib and OpenSSL behind it),
// loaded by http_module.cpp when the first request is sent, so that a game that never talks to
// the cloud does not load those libraries.

#include <httplib.h>

#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/services/http_transport.hpp"

namespace engine {

namespace {

/// Seconds a request may take to connect, and to send or receive its data.
constexpr int kConnectTimeoutSeconds = 3;
constexpr int kReadWriteTimeoutSeconds = 8;

class HttplibTransport : public HttpTransport {
 public:
  HttplibTransport() = default;
  ~HttplibTransport() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  void Send(const std::string& baseUrl, HttpRequest request, Completion done) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.push_back({baseUrl, std::move(request), std::move(done), {}});
      if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
  }

  void DeliverFinished() override {
    std::deque<Job> finished;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished.swap(finished_);
    }
    for (Job& job : finished) job.done(std::move(job.response));
  }

 private:
  struct Job {
    std::string baseUrl;
    HttpRequest request;
    Completion done;
    HttpResponse response;
  };

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) return;
        job = std::move(pending_.front());
        pending_.pop_front();
      }
      job.response = Perform(job.baseUrl, job.request);
      std::lock_guard<std::mutex> lock(mutex_);
      finished_.push_back(std::move(job));
    }
  }

  /// Runs on the worker thread only.
  HttpResponse Perform(const std::string& baseUrl, const HttpRequest& request) {
    if (!client_ || clientUrl_ != baseUrl) {
      client_ = std::make_unique<httplib::Client>(baseUrl);
      client_->set_connection_timeout(kConnectTimeoutSeconds, 0);
      client_->set_read_timeout(kReadWriteTimeoutSeconds, 0);
      client_->set_write_timeout(kReadWriteTimeoutSeconds, 0);
      client_->set_keep_alive(true);
      // https:// servers must show a certificate the system trusts, for their own name.
      client_->enable_server_certificate_verification(true);
      clientUrl_ = baseUrl;
    }
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) headers.emplace(name, value);
    httplib::Result result =
        request.method == "GET" ? client_->Get(request.path, headers)
        : request.method == "DELETE"
            ? client_->Delete(request.path, headers, request.body, request.contentType)
        : request.method == "PUT"
            ? client_->Put(request.path, headers, request.body, request.contentType)
            : client_->Post(request.path, headers, request.body, request.contentType);
    HttpResponse response;
    if (!result) {
      response.error = httplib::to_string(result.error());
      client_.reset();  // a broken connection is not reused
      return response;
    }
    response.status = result->status;
    response.body = result->body;
    for (const auto& [name, value] : result->headers) {
      std::string lower = name;
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      response.headers[lower] = value;
    }
    return response;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> pending_;
  std::deque<Job> finished_;
  bool stopping_ = false;
  std::thread worker_;
  // Worker thread only.
  std::unique_ptr<httplib::Client> client_;
  std::string clientUrl_;
};

}  // namespace

}  // namespace engine

/// The module's entry point: a new transport, which the caller owns.
extern "C" engine::HttpTransport* BrickfallNewHttpTransport() {
  return new engine::HttplibTransport();
}
