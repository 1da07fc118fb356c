/*
 * Gathers what load players measure and turns it into text. Record and Error file each outcome
 * twice, by kind of request and by second of the run, with Now picking the second from the time
 * since start. Merge adds one player's figures to another's, and FormatReport and FormatTimeline
 * then print the sum. Nothing here locks, so a LoadStats must not be written by two threads at
 * once, or merged while its owner still writes. Latencies stay raw microseconds in arrival order;
 * sorting and the change to milliseconds wait for the report.
 */
#include "load_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace brickfall::load {

namespace {

constexpr std::size_t kErrorSamples = 5;

// Expects ascending microseconds and returns milliseconds. The index is rounded to the nearest
// rank, with no blending of neighbours: for 10 values, 0.5 gives 0.5 * 9 + 0.5 = 5, the sixth
// smallest, and 0.99 gives 9.41, cut to 9, the largest. The empty case must leave first, since
// size() - 1 would wrap around.
double Percentile(std::vector<std::uint32_t>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  std::size_t index = static_cast<std::size_t>(fraction * (sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)] / 1000.0;
}

}  // namespace

const char* OpName(Op op) {
  switch (op) {
    case Op::SignIn:
      return "sign-in";
    case Op::Read:
      return "read";
    case Op::Upload:
      return "upload";
    case Op::Conflict:
      return "conflicting upload";
    case Op::SignOut:
      return "sign-out";
    case Op::Share:
      return "level share";
    case Op::Browse:
      return "level page";
    case Op::Fetch:
      return "level by code";
    case Op::Like:
      return "level like";
    case Op::Unshare:
      return "level delete";
    // Count is the number of kinds, not a request, so it shares the "?" of values outside the
    // enum.
    case Op::Count:
      break;
  }
  return "?";
}

// Grows the timeline up to the present second, so seconds without answers stay as zero entries.
// Times before start land in 0 and those past an hour pile up in 3600, which bounds the vector at
// 3601 entries. The reference holds only until the next call that grows the timeline.
SecondOfRun& LoadStats::Now() {
  auto second = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
  const std::size_t index = static_cast<std::size_t>(std::clamp<long long>(second, 0, 3600));
  if (timeline.size() <= index) timeline.resize(index + 1);
  return timeline[index];
}

void LoadStats::Record(Op op, std::uint32_t value) {
  micros[static_cast<int>(op)].push_back(value);
  ++Now().answered;
}

// A failed request leaves no latency in micros, so the report's counts and percentiles leave it
// out. The timeline counters nest: a 503 without Retry-After raises errors, unavailable and
// unavailableWithoutRetry, each by one.
void LoadStats::Error(Op op, const std::string& what, int status, bool retryAfter) {
  ++errors[static_cast<int>(op)];
  SecondOfRun& now = Now();
  ++now.errors;
  if (status == 503) {
    ++now.unavailable;
    if (!retryAfter) ++now.unavailableWithoutRetry;
  }
  // The brackets build a std::string first; without them this would try to add two char pointers.
  if (errorSamples.size() < kErrorSamples) errorSamples.push_back(OpName(op) + (": " + what));
}

// Sums everything except start, which stays this object's own. Timeline entries are added index by
// index, so both sides need the same start for entry 5 to mean the same second. Error samples are
// kept in merge order until there are five.
void LoadStats::Merge(const LoadStats& other) {
  for (int i = 0; i < static_cast<int>(Op::Count); ++i) {
    micros[i].insert(micros[i].end(), other.micros[i].begin(), other.micros[i].end());
    errors[i] += other.errors[i];
  }
  for (const auto& sample : other.errorSamples) {
    if (errorSamples.size() < kErrorSamples) errorSamples.push_back(sample);
  }
  conflicts += other.conflicts;
  checked += other.checked;
  damaged += other.damaged;
  lost += other.lost;
  unansweredKept += other.unansweredKept;
  crossings += other.crossings;
  ruleBroken += other.ruleBroken;
  levelsShared += other.levelsShared;
  levelsChecked += other.levelsChecked;
  levelsDamaged += other.levelsDamaged;
  levelsLost += other.levelsLost;
  likesChecked += other.likesChecked;
  likesWrong += other.likesWrong;
  if (timeline.size() < other.timeline.size()) timeline.resize(other.timeline.size());
  for (std::size_t i = 0; i < other.timeline.size(); ++i) {
    timeline[i].answered += other.timeline[i].answered;
    timeline[i].errors += other.timeline[i].errors;
    timeline[i].unavailable += other.timeline[i].unavailable;
    timeline[i].unavailableWithoutRetry += other.timeline[i].unavailableWithoutRetry;
  }
}

std::string FormatTimeline(const LoadStats& stats) {
  std::string out;
  char line[128];
  for (std::size_t i = 0; i < stats.timeline.size(); ++i) {
    const SecondOfRun& s = stats.timeline[i];
    // One line per entry, such as "7 120 2 1 0": second 7, 120 answers, 2 errors, one of them a
    // 503, which had Retry-After.
    std::snprintf(line, sizeof line, "%zu %lld %lld %lld %lld\n", i,
                  static_cast<long long>(s.answered), static_cast<long long>(s.errors),
                  static_cast<long long>(s.unavailable),
                  static_cast<long long>(s.unavailableWithoutRetry));
    out += line;
  }
  return out;
}

std::string FormatReport(const LoadStats& stats, double seconds, const std::string& title) {
  std::string out = title + "\n";
  char line[160];
  std::snprintf(line, sizeof line, "  %-19s %9s %9s %8s %8s %8s\n", "request", "count", "errors",
                "p50 ms", "p99 ms", "max ms");
  out += line;
  std::vector<std::uint32_t> all;
  std::int64_t errors = 0;
  for (int i = 0; i < static_cast<int>(Op::Count); ++i) {
    // A copy, because stats is const and sorting must not disturb the recorded order.
    std::vector<std::uint32_t> sorted = stats.micros[i];
    std::sort(sorted.begin(), sorted.end());
    all.insert(all.end(), sorted.begin(), sorted.end());
    errors += stats.errors[i];
    // The kind is skipped only when it has neither answers nor errors. One with errors alone still
    // gets its row, with zero latencies.
    if (sorted.empty() && stats.errors[i] == 0) continue;  // a kind this run did not make
    std::snprintf(line, sizeof line, "  %-19s %9zu %9lld %8.2f %8.2f %8.2f\n",
                  OpName(static_cast<Op>(i)), sorted.size(),
                  static_cast<long long>(stats.errors[i]), Percentile(sorted, 0.5),
                  Percentile(sorted, 0.99), sorted.empty() ? 0.0 : sorted.back() / 1000.0);
    out += line;
  }
  // Joining sorted runs does not give a sorted whole, so the overall percentiles need a sort of
  // their own.
  std::sort(all.begin(), all.end());
  std::snprintf(line, sizeof line, "  %-19s %9zu %9lld %8.2f %8.2f %8.2f\n", "all", all.size(),
                static_cast<long long>(errors), Percentile(all, 0.5), Percentile(all, 0.99),
                all.empty() ? 0.0 : all.back() / 1000.0);
  out += line;
  // The rate counts recorded answers, not errors, so 6000 answers and 50 errors in 30 s print 200
  // requests/s. `seconds` must be above zero.
  std::snprintf(line, sizeof line,
                "  %.0f requests/s over %.1f s; %lld conflicts decided; %lld reads checked, "
                "%lld damaged, %lld lost\n",
                all.size() / seconds, seconds, static_cast<long long>(stats.conflicts),
                static_cast<long long>(stats.checked), static_cast<long long>(stats.damaged),
                static_cast<long long>(stats.lost));
  out += line;
  std::snprintf(line, sizeof line,
                "  %lld crossing uploads checked against the conflict rule, %lld broke it; %lld "
                "slots hold an upload whose answer was lost\n",
                static_cast<long long>(stats.crossings), static_cast<long long>(stats.ruleBroken),
                static_cast<long long>(stats.unansweredKept));
  out += line;
  if (stats.levelsShared > 0 || stats.levelsChecked > 0) {
    std::snprintf(
        line, sizeof line,
        "  levels: %lld shared, %lld read back and compared, %lld damaged, %lld lost; "
        "%lld like states checked, %lld wrong\n",
        static_cast<long long>(stats.levelsShared), static_cast<long long>(stats.levelsChecked),
        static_cast<long long>(stats.levelsDamaged), static_cast<long long>(stats.levelsLost),
        static_cast<long long>(stats.likesChecked), static_cast<long long>(stats.likesWrong));
    out += line;
  }
  for (const auto& sample : stats.errorSamples) out += "  error: " + sample + "\n";
  return out;
}

}  // namespace brickfall::load
