#include "server/access_log.hpp"

#include <chrono>
#include <ctime>

#include "server/api_paths.hpp"

namespace brickfall::server {

namespace {

using Clock = std::chrono::steady_clock;

// When the request answered on this thread started; cleared once logged, so that an answer
// given before its head could be read (a malformed request line) has no duration.
thread_local Clock::time_point requestStart{};

}  // namespace

AccessLog::AccessLog(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}

void AccessLog::MarkStart() {
  requestStart = Clock::now();
}

void AccessLog::Write(const httplib::Request& request, const httplib::Response& response) {
  Clock::time_point start = requestStart;
  requestStart = {};
  if (!enabled_) return;

  char duration[32] = "-";
  if (start != Clock::time_point{}) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::snprintf(duration, sizeof duration, "%.3fms", ms);
  }
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // The method is one httplib parsed from the request line; anything else prints as "-".
  const std::string& method = request.method;
  bool plainMethod = !method.empty() && method.size() <= 7;
  for (char c : method) plainMethod = plainMethod && c >= 'A' && c <= 'Z';

  std::lock_guard lock(mutex_);
  std::fprintf(out_, "%s %s %s %d %s\n", stamp, plainMethod ? method.c_str() : "-",
               RouteTemplate(request.path).c_str(), response.status, duration);
  std::fflush(out_);
}

}  // namespace brickfall::server
