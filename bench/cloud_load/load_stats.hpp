#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace brickfall::load {

/// The kinds of request a simulated player makes.
enum class Op {
  SignIn,
  Read,
  Upload,
  Conflict,
  SignOut,
  Share,
  Browse,
  Fetch,
  Like,
  Unshare,
  Count
};

const char* OpName(Op op);

/// Answers in one second of the run.
struct SecondOfRun {
  std::int64_t answered = 0;                 ///< answers as expected
  std::int64_t errors = 0;                   ///< no answer, or one that was not expected
  std::int64_t unavailable = 0;              ///< of the errors: 503
  std::int64_t unavailableWithoutRetry = 0;  ///< of those: without Retry-After
};

/// What one player measured; merged into one at the end.
struct LoadStats {
  using Clock = std::chrono::steady_clock;

  std::array<std::vector<std::uint32_t>, static_cast<int>(Op::Count)> micros;  ///< latencies
  std::array<std::int64_t, static_cast<int>(Op::Count)> errors{};
  std::vector<std::string> errorSamples;  ///< the first few, for the report
  std::int64_t conflicts = 0;             ///< uploads answered with X-Conflict
  std::int64_t checked = 0;               ///< slot reads compared with what was uploaded
  std::int64_t damaged = 0;               ///< reads that were not a document that was sent
  std::int64_t lost = 0;                  ///< slots whose last answered upload is gone
  /// Slots that hold an upload whose answer was lost (the connection broke or the store failed
  /// after the commit): not a loss, since that upload was never answered 200.
  std::int64_t unansweredKept = 0;
  std::int64_t crossings = 0;   ///< two devices' uploads from one version, both answered
  std::int64_t ruleBroken = 0;  ///< of those, answers that break the conflict rule
  // Shared levels (--levels).
  std::int64_t levelsShared = 0;   ///< shares answered with a code
  std::int64_t levelsChecked = 0;  ///< levels read back (pages, by code) and compared
  std::int64_t levelsDamaged = 0;  ///< of those, not the level that was shared
  std::int64_t levelsLost = 0;     ///< own levels gone without being deleted, or deleted but there
  std::int64_t likesChecked = 0;   ///< like states read back at the end
  std::int64_t likesWrong = 0;     ///< of those, not the last one answered
  Clock::time_point start{};       ///< the run's start, for the timeline
  std::vector<SecondOfRun> timeline;

  void Record(Op op, std::uint32_t micros);
  /// `status` 0 for no answer; `retryAfter`: the answer had Retry-After.
  void Error(Op op, const std::string& what, int status = 0, bool retryAfter = false);
  void Merge(const LoadStats& other);

 private:
  SecondOfRun& Now();
};

/// The report: requests per second, latency percentiles per kind and overall, errors, lost and
/// damaged documents.
std::string FormatReport(const LoadStats& stats, double seconds, const std::string& title);

/// The timeline, a line per second: "second answered errors unavailable unavailable-without-
/// Retry-After".
std::string FormatTimeline(const LoadStats& stats);

}  // namespace brickfall::load
