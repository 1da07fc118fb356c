// The desktop's HTTP transport as the game sees it: the real one (curl_transport.cpp, with
// libcurl and the TLS and other libraries behind it) lives in a module of its own that is loaded
// when the first request is sent, so that a start that never talks to the cloud loads none of
// them.

#include <dlfcn.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/http_transport.hpp"

namespace engine {

namespace {

/// The module's file name; it is looked for beside the executable, then where the build made it.
constexpr const char* kModuleName = "libbrickfall-http.so";

std::string ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

class ModuleTransport : public HttpTransport {
 public:
  explicit ModuleTransport(const HttpLimits& limits) : limits_(limits) {}

  void Send(const std::string& baseUrl, HttpRequest request, Completion done) override {
    if (HttpTransport* real = Real()) {
      real->Send(baseUrl, std::move(request), std::move(done));
      return;
    }
    // Without the module no request can go out: each is answered with no answer, as when the
    // server cannot be reached.
    failed_.push_back(std::move(done));
  }

  void DeliverFinished() override {
    if (real_) real_->DeliverFinished();
    if (failed_.empty()) return;
    std::deque<Completion> failed;
    failed.swap(failed_);
    for (Completion& done : failed) {
      HttpResponse response;
      response.error = loadError_;
      done(std::move(response));
    }
  }

 private:
  HttpTransport* Real() {
    if (real_ || tried_) return real_.get();
    tried_ = true;
    std::vector<std::string> candidates;
    if (std::string folder = ExecutableFolder(); !folder.empty()) {
      candidates.push_back(folder + "/" + kModuleName);
    }
#ifdef BRICKFALL_HTTP_MODULE
    candidates.push_back(BRICKFALL_HTTP_MODULE);
#endif
    for (const std::string& path : candidates) {
      if (access(path.c_str(), R_OK) != 0) continue;
      // Never unloaded: the transport's code must outlive it.
      void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        loadError_ = std::string("the HTTP module could not be loaded: ") + dlerror();
        continue;
      }
      using Factory = HttpTransport* (*)(const HttpLimits&);
      auto make = reinterpret_cast<Factory>(dlsym(module, "BrickfallNewHttpTransport"));
      if (!make) {
        loadError_ = "the HTTP module " + path + " has no transport";
        continue;
      }
      real_.reset(make(limits_));
      return real_.get();
    }
    if (loadError_.empty())
      loadError_ = std::string("the HTTP module ") + kModuleName + " is missing";
    return nullptr;
  }

  HttpLimits limits_;
  std::unique_ptr<HttpTransport> real_;
  bool tried_ = false;
  std::string loadError_;
  std::deque<Completion> failed_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport(const HttpLimits& limits) {
  return std::make_unique<ModuleTransport>(limits);
}

}  // namespace engine
