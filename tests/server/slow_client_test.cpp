// brickfall-cloud under many slow clients: they hold connections, never threads, and are cut
// off at their request's deadline, while a normal client is served as quickly as ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "server/support/cloud_fixture.hpp"
#include "server/support/raw_connection.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kSlowClients = 300;
constexpr auto kRun = 7s;

class CloudSlowClientTest : public CloudTest {
 protected:
  std::vector<std::string> ServerOptions() const override {
    return {"--store-timeout", "1000", "--limit-address",   "0",
            "--limit-account", "0",    "--request-timeout", "3"};
  }
};

/// The i-th slow client's own loopback address, 127.0.1.1 onwards, so that the per-address
/// connection limit leaves them all in.
std::string SlowAddress(int i) {
  return "127.0." + std::to_string(1 + i / 250) + "." + std::to_string(1 + i % 250);
}

TEST_P(CloudSlowClientTest, ThreeHundredSlowClientsLeaveANormalOneFast) {
  Account account = CreateAccount();
  ASSERT_EQ(
      Http()
          .Put("/v1/slots/qelsavegame", Bearer(account.token), Document(30), "application/json")
          ->status,
      200);
  const int port = Server().port();
  const std::string head = "GET /v1/health HTTP/1.1\r\nHost: x\r\n";

  // Each slow client sends one header line a second, and never finishes its head; when the
  // server cuts it off, it comes back at once.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlowClients; ++i) {
    slow.push_back(std::make_unique<RawConnection>(port, SlowAddress(i)));
    ASSERT_TRUE(slow.back()->connected()) << SlowAddress(i);
    slow.back()->Send(head);
  }
  std::atomic<bool> stop = false;
  std::atomic<int> cut = 0;
  std::thread dripper([&] {
    for (int round = 0; !stop; ++round) {
      std::this_thread::sleep_for(100ms);
      for (int i = round % 10; i < kSlowClients; i += 10) {
        if (!slow[i]->EndedByServer() && slow[i]->Send("X-Slow: 1\r\n")) continue;
        ++cut;
        slow[i] = std::make_unique<RawConnection>(port, SlowAddress(i));
        slow[i]->Send(head);
      }
    }
  });

  // Meanwhile a normal client asks, on a new connection each time as the game does.
  std::vector<double> millis;
  int failed = 0;
  const auto start = Clock::now();
  for (int i = 0; Clock::now() - start < kRun; ++i) {
    auto client = Server().Client();
    const auto asked = Clock::now();
    auto result = i % 2 == 0 ? client->Get("/v1/health")
                             : client->Get("/v1/slots/qelsavegame", Bearer(account.token));
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    if (!result || result->status != 200) ++failed;
    std::this_thread::sleep_for(10ms);
  }
  stop = true;
  dripper.join();

  std::sort(millis.begin(), millis.end());
  ASSERT_GE(millis.size(), 50u);
  const double p99 = millis[millis.size() * 99 / 100];
  EXPECT_EQ(failed, 0);
  EXPECT_LT(p99, 100.0) << "p50 " << millis[millis.size() / 2] << " ms, max " << millis.back()
                        << " ms over " << millis.size() << " requests";
  // None of them got through its head within the 3 s deadline.
  EXPECT_GE(cut.load(), kSlowClients) << "slow clients the server cut off";
  std::printf("[ p99 %.2f ms, p50 %.2f ms over %zu requests beside %d slow clients; %d cut off ]\n",
              p99, millis[millis.size() / 2], millis.size(), kSlowClients, cut.load());
}

INSTANTIATE_CLOUD_TEST(CloudSlowClientTest);

}  // namespace
}  // namespace testing_support
