// brickfall-cloud under faults: killed in the middle of uploads, and its store going away.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>

#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_document.hpp"
#include "server/support/cloud_fixture.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

/// A document of the full catalogue's size (274 levels, some 45 KB), so that a write takes a
/// while; its play time names it.
std::string BigDocument(int secondsPlayed) {
  namespace protocol = brickfall::protocol;
  protocol::CloudDocument data;
  data.sfxVolume = 1;
  data.hearts = 1 + secondsPlayed % 9;
  data.saveDate = "12/24/2026";
  data.secondsPlayed = secondsPlayed;
  for (int i = 0; i < protocol::CatalogueSize(); ++i) {
    float shade = float((i + secondsPlayed) % 256);
    data.levels.push_back({protocol::CatalogueLevelId(i),
                           i < secondsPlayed % 274,
                           true,
                           {shade, 1, 2},
                           {3, shade, 5},
                           0.5f,
                           i % 2 == 0,
                           0});
  }
  return protocol::WriteCloudDocument(data);
}

class CloudFaultTest : public CloudTest {};

TEST_P(CloudFaultTest, KillNineInTheMiddleOfUploadsLeavesEverySlotWhole) {
  constexpr int kTrials = 100;
  constexpr auto kBudget = 120s;  // the trials stop early past this, on a very slow machine
  constexpr int kAccounts = 4;
  const char* const kPaths[] = {"/v1/slots/qelsavegame", "/v1/slots/second"};

  // Every upload to a slot plays longer than the one before, so its play time names it.
  struct Slot {
    std::string token, path;
    int device = 0;
    int acknowledged = -1;  // play time of the last upload answered 200
    int next = 1;           // play time of the next upload
  };
  std::vector<Slot> slots;
  for (int a = 0; a < kAccounts; ++a) {
    Account account = CreateAccount(a);
    for (int p = 0; p < 2; ++p) slots.push_back({account.token, kPaths[p], a + p});
  }

  auto verify = [&](int trial) {
    for (Slot& slot : slots) {
      auto read = Http(slot.device).Get(slot.path.c_str(), Bearer(slot.token));
      ASSERT_TRUE(read) << "trial " << trial;
      if (slot.acknowledged < 0 && read->status == 404) continue;
      ASSERT_EQ(read->status, 200) << "trial " << trial;
      std::string problem;
      auto data = brickfall::protocol::ReadCloudDocument(read->body, &problem);
      ASSERT_TRUE(data) << "trial " << trial << ": " << problem;
      // Whole: exactly one of the documents sent, the last answered one or a later one.
      EXPECT_EQ(read->body, BigDocument(data->secondsPlayed)) << "trial " << trial;
      EXPECT_GE(data->secondsPlayed, slot.acknowledged) << "trial " << trial << " lost a write";
      EXPECT_LT(data->secondsPlayed, slot.next) << "trial " << trial;
      EXPECT_EQ(read->get_header_value("X-Seconds-Played"), std::to_string(data->secondsPlayed));
      slot.acknowledged = data->secondsPlayed;
    }
  };

  std::mt19937 random(20261224);
  const auto start = std::chrono::steady_clock::now();
  int trials = 0;
  for (; trials < kTrials && std::chrono::steady_clock::now() - start < kBudget; ++trials) {
    if (trials > 0) StartServers();
    ASSERT_NO_FATAL_FAILURE(verify(trials));
    std::atomic<bool> stop = false;
    std::vector<std::thread> uploaders;
    // In a new order each trial, so that no slot always comes last to the write lock.
    std::vector<Slot*> order;
    for (Slot& slot : slots) order.push_back(&slot);
    std::shuffle(order.begin(), order.end(), random);
    for (Slot* next : order) {
      Slot& slot = *next;
      uploaders.emplace_back([&, port = Server(slot.device).port()] {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1s);
        client.set_read_timeout(5s);
        while (!stop) {
          int seconds = slot.next++;
          auto result = client.Put(slot.path.c_str(), Bearer(slot.token), BigDocument(seconds),
                                   "application/json");
          if (!result) break;  // the server is gone
          if (result->status == 200) slot.acknowledged = seconds;
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + random() % 90));
    KillServers();
    stop = true;
    for (auto& uploader : uploaders) uploader.join();
  }
  StartServers();
  verify(trials);
  EXPECT_GE(trials, 20);
  for (const Slot& slot : slots) EXPECT_GT(slot.acknowledged, 0);
}

void ExpectUnavailable(const httplib::Result& result, const char* what) {
  ASSERT_TRUE(result) << what;
  EXPECT_EQ(result->status, 503) << what << ": " << result->body;
  EXPECT_TRUE(result->has_header("Retry-After")) << what;
  EXPECT_NE(result->body.find("\"error\""), std::string::npos) << what;
}

/// Asks /v1/ready until it answers `status` (or 10 s pass), and returns the last answer.
httplib::Result WaitForReadiness(httplib::Client& client, int status) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    auto result = client.Get("/v1/ready");
    if ((result && result->status == status) || std::chrono::steady_clock::now() - start > 10s) {
      return result;
    }
    std::this_thread::sleep_for(50ms);
  }
}

/// Runs the shell command in the environment variable `name` (set by scripts/postgres-test.sh).
void RunCommandFrom(const char* name) {
  const char* command = std::getenv(name);
  ASSERT_NE(command, nullptr) << name << " is not set";
  ASSERT_EQ(std::system(command), 0) << command;
}

TEST_P(CloudFaultTest, StoreGoingAwayAnswers503AndServiceComesBack) {
  Account account = CreateAccount();
  const char* kSlot = "/v1/slots/qelsavegame";
  ASSERT_EQ(Http().Put(kSlot, Bearer(account.token), BigDocument(10), "application/json")->status,
            200);

  sqlite3* blocker = nullptr;
  if (GetParam() == Backend::Sqlite) {
    // Another process holds the write lock past the busy timeout. Readers go on (WAL).
    ASSERT_EQ(sqlite3_open(folder_.File("cloud.sqlite").c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Http().Get(kSlot, Bearer(account.token))->status, 200);
  } else {
    RunCommandFrom("BRICKFALL_TEST_PG_STOP");
    ExpectUnavailable(Http(1).Get(kSlot, Bearer(account.token)), "read");
  }
  ExpectUnavailable(Http().Put(kSlot, Bearer(account.token), BigDocument(20), "application/json"),
                    "upload");
  ExpectUnavailable(Http().Post("/v1/accounts"), "new account");
  EXPECT_EQ(Http().Get("/v1/health")->status, 200);  // the process itself is reachable
  // A load balancer sends no one to a server whose database is away: its readiness, checked
  // every second, fails within a few. (SQLite's readers go on while another process holds the
  // write lock: that store stays ready.)
  if (!blocker) {
    for (int device = 0; device < ServerCount(); ++device) {
      ExpectUnavailable(WaitForReadiness(Http(device), 503), "readiness");
    }
  }

  if (blocker) {
    sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
  } else {
    RunCommandFrom("BRICKFALL_TEST_PG_START");
  }
  for (int device = 0; device < ServerCount(); ++device) {
    auto ready = WaitForReadiness(Http(device), 200);
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, 200) << ready->body;
  }
  for (int device = 0; device < 2; ++device) {
    auto written = Http(device).Put(kSlot, Bearer(account.token), BigDocument(30 + device),
                                    "application/json");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 200) << written->body;
    auto read = Http(device).Get(kSlot, Bearer(account.token));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, BigDocument(30 + device));
  }
}

INSTANTIATE_CLOUD_TEST(CloudFaultTest);

}  // namespace
}  // namespace testing_support
