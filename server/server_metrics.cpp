/*
 * Counts what the server does and writes the counts as Prometheus text. CountRequest() files a
 * request under its labels and, if timed, in its route's latency histogram; Render() reads both
 * maps under the same mutex, so they agree within one output. The other counters are atomics
 * outside that lock, read one by one, so they may be a moment apart from the maps and from each
 * other.
 */
#include "server/server_metrics.hpp"

#include <cstdio>

namespace brickfall::server {

namespace {

/// The method as a label: the API's own, or "other", so that no client can grow the label set.
std::string MethodLabel(const std::string& method) {
  for (const char* known : {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS"}) {
    if (method == known) return method;
  }
  return "other";
}

// %.9g drops trailing zeros, so the bucket bounds print as "0.0025" or "1"; a sum of seconds is
// rounded to nine significant digits.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The text format wants these two lines once per family, ahead of its samples.
void Family(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n";
  out += std::string("# TYPE ") + name + " " + type + "\n";
}

}  // namespace

void ServerMetrics::CountRequest(const std::string& route, const std::string& method, int status,
                                 std::optional<Duration> took) {
  std::lock_guard lock(mutex_);
  // The first request with a new label set creates its entry at zero, so a series appears once it
  // has happened.
  ++requests_[{route, MethodLabel(method), status}];
  // An untimed request is in the request total but not in the histogram, so the two counts of a
  // route may differ.
  if (!took) return;
  const double seconds = std::chrono::duration<double>(*took).count();
  Latency& latency = latency_[route];
  ++latency.count;
  latency.seconds += seconds;
  // Files the time under the first bound it does not exceed, which needs kBuckets in ascending
  // order: 0.03 s lands under 0.05. A time above 10 s fits no bucket and shows in `count` and
  // `seconds` alone.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) {
      ++latency.buckets[i];
      break;
    }
  }
}

void ServerMetrics::CountRefusedConnection(bool perAddress) {
  (perAddress ? refusedPerAddress_ : refusedTotal_).fetch_add(1, std::memory_order_relaxed);
}

std::string ServerMetrics::Render(std::optional<std::int64_t> sqliteLogBytes) const {
  std::string out;
  std::lock_guard lock(mutex_);
  Family(out, "brickfall_cloud_requests_total", "counter",
         "Requests answered, by route, method and status.");
  for (const auto& [key, count] : requests_) {
    const auto& [route, method, status] = key;
    // Label values are written without escaping, so a route must hold no quote, backslash or line
    // break.
    out += "brickfall_cloud_requests_total{route=\"" + route + "\",method=\"" + method +
           "\",status=\"" + std::to_string(status) + "\"} " + std::to_string(count) + "\n";
  }
  Family(out, "brickfall_cloud_request_duration_seconds", "histogram",
         "Time from a request's first byte to the end of its answer, by route.");
  for (const auto& [route, latency] : latency_) {
    const std::string prefix = "brickfall_cloud_request_duration_seconds";
    // An `le` bucket includes all faster requests, so the stored counts are summed on the way: 2,
    // 1, 0 is written as 2, 3, 3.
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      cumulative += latency.buckets[i];
      out += prefix + "_bucket{route=\"" + route + "\",le=\"" + Number(kBuckets[i]) + "\"} " +
             std::to_string(cumulative) + "\n";
    }
    // Taken from `count`, not from the running sum, so that requests slower than the last bound
    // are included and +Inf equals _count.
    out += prefix + "_bucket{route=\"" + route + "\",le=\"+Inf\"} " +
           std::to_string(latency.count) + "\n";
    out += prefix + "_sum{route=\"" + route + "\"} " + Number(latency.seconds) + "\n";
    out += prefix + "_count{route=\"" + route + "\"} " + std::to_string(latency.count) + "\n";
  }
  Family(out, "brickfall_cloud_store_errors_total", "counter",
         "Requests the store could not serve (answered 503).");
  out += "brickfall_cloud_store_errors_total " + std::to_string(storeErrors_.load()) + "\n";
  Family(out, "brickfall_cloud_internal_errors_total", "counter",
         "Requests that met a fault of the server (answered 500).");
  out += "brickfall_cloud_internal_errors_total " + std::to_string(internalErrors_.load()) + "\n";
  Family(out, "brickfall_cloud_open_connections", "gauge", "Client connections open now.");
  out += "brickfall_cloud_open_connections " + std::to_string(open_.load()) + "\n";
  Family(out, "brickfall_cloud_refused_connections_total", "counter",
         "Connections closed at once: their address, or the server, held the most allowed.");
  out += "brickfall_cloud_refused_connections_total{reason=\"per-address\"} " +
         std::to_string(refusedPerAddress_.load()) + "\n";
  out += "brickfall_cloud_refused_connections_total{reason=\"total\"} " +
         std::to_string(refusedTotal_.load()) + "\n";
  // Without a log file the family is left out altogether, rather than shown as 0.
  if (sqliteLogBytes) {
    Family(out, "brickfall_cloud_sqlite_wal_bytes", "gauge",
           "Size of the SQLite store's write-ahead log file.");
    out += "brickfall_cloud_sqlite_wal_bytes " + std::to_string(*sqliteLogBytes) + "\n";
  }
  return out;
}

}  // namespace brickfall::server
