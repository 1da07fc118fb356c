// What a misbehaving cloud server costs the game: the menu scene, signed in, opens the cloud
// window against a loopback server that answers the slot's read with a huge body, a gzip bomb,
// chunks without end or one byte every half second. Reported: the longest frame, the process's
// peak resident memory and how long the window waited. Run one row per process, so that the
// peak is the row's own (row 0 a huge body, 1 a gzip bomb, 2 endless chunks, 3 a slow drip):
//
//   brickfall_bench --benchmark_filter='CloudHostile/row:0'

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/services/cloud_account.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/hostile_http_server.hpp"

namespace {

using testing_support::HostileHttpServer;

// Runs one hostile reply per benchmark row and measures the game against it in the same process.
// BM_CloudHostile starts a server whose handler passes each request to Answer, then saves a
// signed-in account into a temporary folder and builds an engine on that folder. It steps frames
// until the player counts as signed in, clicks the cloud button and keeps stepping until the
// loading screen is gone or the watch time runs out. The enumerators double as the benchmark's
// argument values, so their order fixes the row numbers.
enum Row { kHugeBody, kCompressionBomb, kEndlessChunks, kSlowDrip };

/// The longest the window is watched, seconds of real time.
constexpr double kWatchSeconds = 20;

// Every path except the health check gets the row's hostile reply, whatever was asked for. A false
// from Write or Pause ends the reply early.
void Answer(Row row, const HostileHttpServer::Request& request,
            HostileHttpServer::Connection& connection) {
  if (request.path == "/v1/health") {
    connection.Write(HostileHttpServer::Answer(200, R"({"ok":true})"));
    return;
  }
  switch (row) {
    case kHugeBody: {
      const std::size_t size = 100u << 20;
      if (!connection.Write("HTTP/1.1 200 OK\r\nETag: \"1\"\r\nContent-Length: " +
                            std::to_string(size) + "\r\n\r\n")) {
        return;
      }
      const std::string block(1 << 20, 'x');
      // The block size divides the total exactly: 100 writes of 1 MiB make up the announced
      // Content-Length. A size that is not a multiple would send more than announced.
      for (std::size_t sent = 0; sent < size && connection.Write(block); sent += block.size()) {
      }
      return;
    }
    case kCompressionBomb: {
      // Built on the first request that needs it and kept, so later requests don't compress it
      // again.
      static const std::string bomb = HostileHttpServer::GzipOfZeros(100u << 20);
      connection.Write(
          HostileHttpServer::Answer(200, bomb, {"ETag: \"1\"", "Content-Encoding: gzip"}));
      return;
    }
    case kEndlessChunks: {
      if (!connection.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
      // The hex size line must match the payload: 0x10000 is 65536 spaces. The zero-length chunk
      // that would end the body is never sent, so only a failed write stops the loop.
      const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
      while (connection.Write(chunk)) {
      }
      return;
    }
    case kSlowDrip:
      // The status line and headers drip too; the 26 bytes of body alone take 13 seconds.
      for (char c : HostileHttpServer::Answer(200, R"({"levels":[{"id":"a001"}]})")) {
        if (!connection.Write(std::string(1, c)) ||
            !connection.Pause(std::chrono::milliseconds(500))) {
          return;
        }
      }
      return;
  }
}

void BM_CloudHostile(benchmark::State& state) {
  const Row row = Row(state.range(0));
  HostileHttpServer server(
      [row](const HostileHttpServer::Request& request, HostileHttpServer::Connection& connection) {
        Answer(row, request, connection);
      });
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brickfall-hostile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::CloudAccount account;
  account.serverUrl = server.url();
  account.accountId = "3f2b8c1e-5d4a-4b6f-9e8d-7c6b5a4f3e2d";
  account.deviceToken = "Zm9vYmFyYmF6cXV4cXV1eGNvcmdlZ3JhdWx0Z2FycGx";
  account.transferCode = "ABCD-EFGH-JKMN-PQRS";
  account.Save((folder / engine::CloudAccount::kFileName).string(), nullptr);

  double longestFrame = 0;
  double waited = 0;
  for (auto _ : state) {
    brickfall::SceneValues::RestoreStartValues();
    auto engine = std::make_unique<engine::Engine>(engine::Device(folder.string()), 1);
    engine->log().SetEcho(false);
    brickfall::AddGameSystems(*engine);
    brickfall::AddAdverts(*engine, brickfall::AdvertSource::kFill);
    engine->GetSystem<engine::Renderer>()->SetDrawing(false);
    brickfall::RegisterGameContent(*engine);
    engine->LoadSceneNow("MainMenu");
    using Clock = std::chrono::steady_clock;
    // Only Frame is timed, not the sleep after it.
    auto frame = [&] {
      auto start = Clock::now();
      engine->Frame(1.0 / 60);
      longestFrame =
          std::max(longestFrame, std::chrono::duration<double>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    // Tests the condition before each frame and returns the elapsed seconds either way, so a
    // result of kWatchSeconds or more means it gave up.
    auto until = [&](const std::function<bool()>& done) {
      auto start = Clock::now();
      while (!done() &&
             std::chrono::duration<double>(Clock::now() - start).count() < kWatchSeconds) {
        frame();
      }
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    until(
        [&] { return engine->device().InternetReachable() && brickfall::SceneValues::userSigned; });
    // Drops the frames spent on loading and signing in from the maximum.
    longestFrame = 0;
    brickfall::ButtonsClicks::ClickButtonNamed(*engine, "cloud-button");
    // Gives the click a frame to take effect; otherwise the search below could find no loading
    // screen yet and end the wait at zero.
    frame();
    waited = until([&] { return engine->scene().Find("loading-screen") == nullptr; });
    for (int i = 0; i < 10; ++i) frame();
    auto quitStart = Clock::now();
    // Destroyed by hand so that shutdown can be timed, while the server is still alive.
    engine.reset();
    state.counters["quit_ms"] =
        1000 * std::chrono::duration<double>(Clock::now() - quitStart).count();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["longest_frame_ms"] = 1000 * longestFrame;
  // Linux gives ru_maxrss in KiB, so 524288 is reported as 512. It is a high-water mark that never
  // falls.
  state.counters["peak_rss_mib"] = double(usage.ru_maxrss) / 1024;
  state.counters["window_waited_s"] = waited;
  std::filesystem::remove_all(folder);
  brickfall::SceneValues::RestoreStartValues();
}

BENCHMARK(BM_CloudHostile)
    ->ArgName("row")
    ->Arg(kHugeBody)
    ->Arg(kCompressionBomb)
    ->Arg(kEndlessChunks)
    ->Arg(kSlowDrip)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
