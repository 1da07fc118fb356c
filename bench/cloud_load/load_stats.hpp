#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brickfall::load {

/// The kinds of request a simulated player makes.
enum class Op { SignIn, Read, Upload, Conflict, SignOut, Count };

const char* OpName(Op op);

/// What one player measured; merged into one at the end.
struct LoadStats {
  std::array<std::vector<std::uint32_t>, static_cast<int>(Op::Count)> micros;  ///< latencies
  std::array<std::int64_t, static_cast<int>(Op::Count)> errors{};
  std::vector<std::string> errorSamples;  ///< the first few, for the report
  std::int64_t conflicts = 0;             ///< uploads answered with X-Conflict
  std::int64_t checked = 0;               ///< slot reads compared with what was uploaded
  std::int64_t damaged = 0;               ///< reads that were not a document that was sent
  std::int64_t lost = 0;                  ///< slots whose last answered upload is gone

  void Record(Op op, std::uint32_t micros);
  void Error(Op op, const std::string& what);
  void Merge(const LoadStats& other);
};

/// The report: requests per second, latency percentiles per kind and overall, errors, lost and
/// damaged documents.
std::string FormatReport(const LoadStats& stats, double seconds, const std::string& title);

}  // namespace brickfall::load
