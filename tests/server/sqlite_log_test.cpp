// The SQLite store's write-ahead log: it is copied back into the database as the server runs,
// so that it stays small over any number of uploads instead of filling the disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "protocol/catalogue_levels.hpp"
#include "protocol/cloud_document.hpp"
#include "server/support/cloud_fixture.hpp"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr int kUploads = 2000;
constexpr int kUploaders = 4;
constexpr long long kMiB = 1024 * 1024;

long long FileBytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

/// A document of the whole catalogue (some 45 KB, three pages of the store), named by its play
/// time.
std::string CatalogueDocument(int secondsPlayed) {
  namespace protocol = brickfall::protocol;
  protocol::CloudDocument data;
  data.sfxVolume = 1;
  data.hearts = 2;
  data.saveDate = "1/2/2027";
  data.secondsPlayed = secondsPlayed;
  for (int i = 0; i < protocol::CatalogueSize(); ++i) {
    data.levels.push_back({protocol::CatalogueLevelId(i),
                           i % 3 == 0,
                           true,
                           {float(i % 256), 1, 2},
                           {3, float(secondsPlayed % 256), 5},
                           0.5f,
                           false,
                           i % 6});
  }
  return protocol::WriteCloudDocument(data);
}

class CloudSqliteLogTest : public CloudTest {
 protected:
  std::vector<std::string> ServerOptions() const override {
    return {"--limit-address", "0", "--limit-account", "0"};
  }
};

TEST_P(CloudSqliteLogTest, TheLogStaysSmallOverThousandsOfUploads) {
  const std::string database = folder_.File("cloud.sqlite");
  const std::string log = database + "-wal";
  std::vector<Account> accounts;
  for (int i = 0; i < kUploaders; ++i) accounts.push_back(CreateAccount());

  std::atomic<bool> done = false;
  std::atomic<long long> largest = 0;
  std::thread watcher([&] {
    while (!done) {
      largest = std::max(largest.load(), FileBytes(log));
      std::this_thread::sleep_for(5ms);
    }
  });
  std::atomic<int> written = 0;
  std::vector<std::thread> uploaders;
  for (int u = 0; u < kUploaders; ++u) {
    uploaders.emplace_back([&, u] {
      auto client = Server().Client();
      for (int i = u; i < kUploads; i += kUploaders) {
        auto result = client->Put("/v1/slots/qelsavegame", Bearer(accounts[u].token),
                                  CatalogueDocument(i), "application/json");
        if (result && result->status == 200) ++written;
      }
    });
  }
  for (auto& uploader : uploaders) uploader.join();
  done = true;
  watcher.join();
  EXPECT_EQ(written.load(), kUploads);
  // Without checkpoints the log would hold every upload: some 2000 x 48 KiB, near 100 MiB.
  EXPECT_LT(largest.load(), 32 * kMiB) << "the log grew to " << largest.load() / kMiB << " MiB";

  // Once idle, what is left is copied too: the documents are in the database itself.
  const auto start = std::chrono::steady_clock::now();
  while (FileBytes(database) < kUploaders * 40 * 1024 &&
         std::chrono::steady_clock::now() - start < 10s) {
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_GE(FileBytes(database), kUploaders * 40 * 1024);
  EXPECT_LE(FileBytes(log), 8 * kMiB);
  for (int u = 0; u < kUploaders; ++u) {
    auto read = Http().Get("/v1/slots/qelsavegame", Bearer(accounts[u].token));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, CatalogueDocument(kUploads - kUploaders + u));
  }
  std::printf("[ the log's largest size over %d uploads: %.1f MiB; at the end %.1f MiB ]\n",
              kUploads, largest.load() / double(kMiB), FileBytes(log) / double(kMiB));
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudSqliteLogTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace testing_support
