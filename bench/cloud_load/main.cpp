// brickfall-cloud-load: simulated players against running brickfall-cloud servers on this
// machine. scripts/cloud-load.sh starts the servers and runs it on SQLite and on PostgreSQL.
#include <arpa/inet.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "load_player.hpp"

namespace {

using namespace brickfall::load;

constexpr const char* kUsage =
    "usage: brickfall-cloud-load --server 127.0.0.1:PORT [--server ...] [--players 200]\n"
    "                            [--seconds 30] [--think-ms 0] [--title TEXT]\n"
    "                            [--first-player N] [--timeline FILE] [--levels]\n"
    "Each player has two devices on one account; device i talks to server i of the player's\n"
    "two (players take turns with the servers). Servers on loopback addresses only, or on the\n"
    "cluster test's hosts (198.18.0.0/15, in network namespaces of this machine).\n"
    "--timeline writes, a line per second, answers, errors, 503s and 503s without Retry-After.\n"
    "--levels makes 15 % of the players' actions about shared levels: sharing, pages, levels\n"
    "by code, likes and deletes, every level read compared whole with what was shared.\n";

// Accepts a plain decimal number that fills the whole text and lies in low..high. "12x", "+5" and
// "" fail. *out is written before the range check, so an out-of-range number is left there even
// though the result is false; use it only after true.
bool Number(const std::string& text, int low, int high, int* out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return error == std::errc() && end == text.data() + text.size() && *out >= low && *out <= high;
}

bool ParseServer(const std::string& text, std::vector<Endpoint>* servers) {
  // The last colon splits off the port, so the colons inside "[::1]:8080" stay with the host.
  auto colon = text.rfind(':');
  int port = 0;
  if (colon == std::string::npos || !Number(text.substr(colon + 1), 1, 65535, &port)) return false;
  std::string host = text.substr(0, colon);
  if (host == "[::1]") host = "::1";
  // Loopback, or the benchmarking range that scripts/cloud-cluster-test.sh gives its hosts.
  in_addr v4{};
  const bool isV4 = inet_pton(AF_INET, host.c_str(), &v4) == 1;
  const std::uint32_t address = isV4 ? ntohl(v4.s_addr) : 0;
  const bool loopback = host == "localhost" || host == "::1" || (isV4 && address >> 24 == 127);
  const bool testHost = isV4 && (address >> 17) == (0xC6120000u >> 17);  // 198.18.0.0/15
  if (!loopback && !testHost) return false;
  servers->push_back({host, port});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // httplib's client writes without MSG_NOSIGNAL; a connection the server ends is an error of
  // that request, not the end of the run.
  signal(SIGPIPE, SIG_IGN);
  std::vector<Endpoint> servers;
  int players = 200, seconds = 30, thinkMs = 0, firstPlayer = 0;
  std::string title = "brickfall-cloud load";
  std::string timeline;
  bool levels = false;
  for (int i = 1; i < argc; i += 2) {  // every option but --levels takes a value
    std::string arg = argv[i];
    if (arg == "--levels") {
      levels = true;
      // Cancels half of the loop's step of two, so that the next argument is read as an option and
      // not passed over as a value.
      --i;
      continue;
    }
    std::string value = i + 1 < argc ? argv[i + 1] : "";
    // An option at the end of the line without its value fails here, whichever option it is.
    bool ok = i + 1 < argc;
    if (arg == "--server") {
      ok = ok && ParseServer(value, &servers);
    } else if (arg == "--players") {
      ok = ok && Number(value, 1, 5000, &players);
    } else if (arg == "--seconds") {
      ok = ok && Number(value, 1, 600, &seconds);
    } else if (arg == "--think-ms") {
      ok = ok && Number(value, 0, 60000, &thinkMs);
    } else if (arg == "--title") {
      title = value;
    } else if (arg == "--first-player") {
      ok = ok && Number(value, 0, 1000000, &firstPlayer);
    } else if (arg == "--timeline") {
      timeline = value;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "brickfall-cloud-load: bad option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  // There is no default server, so at least one --server is required. Usage errors return 2, apart
  // from the 1 of a run whose checks failed.
  if (servers.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  std::vector<std::unique_ptr<LoadPlayer>> crowd;
  // Neighbouring servers are paired, wrapping at the end: with three servers, player 2 gets
  // servers 2 and 0. With one server both devices use it. The pairing follows i, while the
  // player's number also adds firstPlayer.
  for (int i = 0; i < players; ++i) {
    crowd.push_back(std::make_unique<LoadPlayer>(firstPlayer + i, servers[i % servers.size()],
                                                 servers[(i + 1) % servers.size()],
                                                 std::chrono::milliseconds(thinkMs), levels));
  }
  // One start for the whole crowd, taken before any thread exists, keeps the players' seconds
  // comparable when their timelines are merged.
  const auto start = LoadPlayer::Clock::now();
  const auto until = start + std::chrono::seconds(seconds);
  std::vector<std::thread> threads;
  for (auto& player : crowd) {
    // The threads refer to elements of crowd, so crowd must not change until they are joined.
    threads.emplace_back([&player, start, until] { player->Run(start, until); });
  }
  for (auto& thread : threads) thread.join();
  // Measured rather than taken from `seconds`, as players may finish after `until`. It is read
  // before the final check so that the check's time does not lower the request rate.
  const double elapsed = std::chrono::duration<double>(LoadPlayer::Clock::now() - start).count();

  // Every slot read a last time, the players at once (each read crosses the network).
  threads.clear();
  // The joined threads had to be cleared first: joining one a second time throws.
  for (auto& player : crowd) threads.emplace_back([&player] { player->CheckFinal(); });
  for (auto& thread : threads) thread.join();
  LoadStats total;
  // Merging waits for the second join, when no player's thread is running any more, and so takes
  // in what CheckFinal changed.
  for (auto& player : crowd) total.Merge(player->stats());
  char heading[256];
  std::snprintf(heading, sizeof heading, "%s: %d players, %zu server%s, %d s, think %d ms",
                title.c_str(), players, servers.size(), servers.size() == 1 ? "" : "s", seconds,
                thinkMs);
  std::fputs(FormatReport(total, elapsed, heading).c_str(), stdout);
  if (!timeline.empty()) std::ofstream(timeline) << FormatTimeline(total);
  const bool levelsWhole =
      total.levelsLost == 0 && total.levelsDamaged == 0 && total.likesWrong == 0;
  // The exit status judges the stored data, not the service: request errors and 503s appear in the
  // report but still allow 0, while a single lost slot gives 1.
  return total.lost == 0 && total.damaged == 0 && total.ruleBroken == 0 && levelsWhole ? 0 : 1;
}
