/*
 * Formats one line per answered request, as text or JSON, and writes it to a stdio stream. Method
 * and path come from the client, so they are reduced to a short plain word and a route template
 * before they reach the line. The line is built in locals first; the mutex guards just the output.
 */
#include "server/access_log.hpp"

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "server/api_paths.hpp"

namespace brickfall::server {

AccessLog::AccessLog(std::FILE* out, bool enabled, LogFormat format)
    : out_(out), enabled_(enabled), format_(format) {}

void AccessLog::Write(const HttpRequest& request, int status,
                      std::optional<std::chrono::steady_clock::duration> took) {
  if (!enabled_) return;
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // Only a method of a few capitals is shown as sent; anything else prints as "-".
  const std::string& method = request.method;
  // Seven letters are enough for OPTIONS. The loop below would let an empty method pass, so
  // emptiness is tested here.
  bool plainMethod = !method.empty() && method.size() <= 7;
  for (char c : method) plainMethod = plainMethod && c >= 'A' && c <= 'Z';
  const std::string shownMethod = plainMethod ? method : "-";
  const std::string route = RouteTemplate(request.path);
  std::optional<double> ms;
  if (took) ms = std::chrono::duration<double, std::milli>(*took).count();

  std::string line;
  if (format_ == LogFormat::Json) {
    nlohmann::json entry = {
        {"time", stamp}, {"method", shownMethod}, {"route", route}, {"status", status}};
    // Rounds to three decimals: 1.23456 ms gives 1235 / 1000 = 1.235. Without a duration the key
    // stays, with null.
    entry["ms"] = ms ? nlohmann::json(std::round(*ms * 1000) / 1000) : nlohmann::json(nullptr);
    line = entry.dump() + "\n";
  } else {
    char duration[32] = "-";
    if (ms) std::snprintf(duration, sizeof duration, "%.3fms", *ms);
    line = std::string(stamp) + " " + shownMethod + " " + route + " " + std::to_string(status) +
           " " + duration + "\n";
  }
  // One locked write per line keeps the lines of parallel requests from mixing.
  std::lock_guard lock(mutex_);
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

}  // namespace brickfall::server
