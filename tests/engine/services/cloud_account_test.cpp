#include "engine/services/cloud_account.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/cloud_slot_cache.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::CheckCloudServerUrl;
using engine::CloudAccount;

/// An account id and a device token of the forms the server makes.
constexpr const char* kAccountId = "3f2b8c1e-5d4a-4b6f-9e8d-7c6b5a4f3e2d";
constexpr const char* kToken = "Zm9vYmFyYmF6cXV4cXV1eGNvcmdlZ3JhdWx0Z2FycGx";

/// Writes an account file by hand, as anyone with access to the data folder could.
void WriteAccountFile(const std::string& path, const std::string& account, const std::string& token,
                      const std::string& code) {
  std::ofstream(path) << nlohmann::json{
      {"server", "http://127.0.0.1:8787"},
      {"account", account},
      {"token", token},
      {"code", code}}.dump();
}

TEST(CloudAccountTest, OnlyEncryptedOrLoopbackServersAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  for (Case row :
       {Case{"https://cloud.example.org", true}, Case{"https://10.0.0.2:8443", true},
        Case{"http://127.0.0.1:8787", true}, Case{"http://localhost:8787", true},
        Case{"http://[::1]:8787", true}, Case{"http://127.0.0.1", true},
        Case{"http://192.168.1.5:8787", false}, Case{"http://cloud.example.org", false},
        Case{"http://127.0.0.1.evil.example:80", false}, Case{"https://", false},
        // The host is what follows "@": 192.0.2.1 and cloud.example.org.
        Case{"http://localhost:80@192.0.2.1:8787", false},
        Case{"https://player:secret@cloud.example.org", false},
        Case{"http://127.0.0.1:8787/v1\r\nX-Injected: 1", false},
        Case{"https://cloud.example.org/a b", false}, Case{"https://cloud.example.org/@path", true},
        Case{"cloud.example.org", false}, Case{"", false}}) {
    EXPECT_EQ(CheckCloudServerUrl(row.url).empty(), row.accepted) << row.url;
  }
}

TEST(CloudAccountTest, TheFileRoundTripsAndOnlyItsOwnerMayReadIt) {
  testing_support::TempDir dir;
  const std::string path = dir.File(CloudAccount::kFileName);
  CloudAccount account{"http://127.0.0.1:8787", kAccountId, kToken, "ABCD-EFGH-JKMN-PQRS", true};
  std::string error;
  ASSERT_TRUE(account.Save(path, &error)) << error;
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  std::optional<CloudAccount> loaded = CloudAccount::Load(path, &error);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->serverUrl, account.serverUrl);
  EXPECT_EQ(loaded->accountId, account.accountId);
  EXPECT_EQ(loaded->deviceToken, account.deviceToken);
  EXPECT_EQ(loaded->transferCode, account.transferCode);
  EXPECT_TRUE(loaded->promptDeclined);
}

TEST(CloudAccountTest, AMissingOrDamagedFileGivesNoAccount) {
  testing_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(CloudAccount::Load(dir.File("none.json"), &error));
  // A file that does not exist is no error, so the text stays empty; only a file that fails to
  // parse reports one.
  EXPECT_EQ(error, "");
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir.File("bad.json")) << "{not json";
  EXPECT_FALSE(CloudAccount::Load(dir.File("bad.json"), &error));
  EXPECT_NE(error.find("not readable"), std::string::npos);
}

TEST(CloudAccountTest, IdsNotOfTheServersFormSignTheDeviceOut) {
  // A token with CR/LF would add a header to every request; nothing but the server's own
  // forms is taken.
  struct Case {
    const char* name;
    std::string account, token, code;
    bool signedIn;
    const char* codeKept;
  };
  const Case cases[] = {
      {"all of the server's forms", kAccountId, kToken, "ABCD-EFGH-JKMN-PQRS", true,
       "ABCD-EFGH-JKMN-PQRS"},
      {"CR/LF in the token", kAccountId, std::string(kToken).substr(0, 30) + "\r\nX-Injected: 1",
       "ABCD-EFGH-JKMN-PQRS", false, ""},
      {"a token too short", kAccountId, "abc", "ABCD-EFGH-JKMN-PQRS", false, ""},
      {"an account id that is no UUID", "acc-1", kToken, "ABCD-EFGH-JKMN-PQRS", false, ""},
      {"a code of another form", kAccountId, kToken, "abcd efgh", true, ""},
  };
  testing_support::TempDir dir;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.File(CloudAccount::kFileName);
    WriteAccountFile(path, row.account, row.token, row.code);
    std::string error;
    std::optional<CloudAccount> loaded = CloudAccount::Load(path, &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->serverUrl, "http://127.0.0.1:8787");
    EXPECT_EQ(loaded->signedIn(), row.signedIn);
    EXPECT_EQ(loaded->deviceToken, row.signedIn ? row.token : "");
    EXPECT_EQ(loaded->accountId, row.signedIn ? row.account : "");
    EXPECT_EQ(loaded->transferCode, row.codeKept);
    EXPECT_EQ(error.empty(), row.signedIn) << error;
  }
}

TEST(CloudAccountTest, TheCloudFilesAreGuardedAsTheSaveIs) {
  // A pipe, a link to the zero device and a planted link at a temporary name: the account file
  // and the slot cache neither block, nor read without end, nor write through a link.
  testing_support::TempDir dir;
  const std::string account = dir.File(CloudAccount::kFileName);
  const std::string cache = dir.File(engine::CloudSlotCache::kFileName);
  engine::CloudSlotCache slots(cache);
  std::string error;
  for (const std::string& path : {account, cache}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(CloudAccount::Load(account, &error));
    EXPECT_FALSE(slots.Load("acc", "qelsavegame"));
    ::unlink(path.c_str());
    ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    EXPECT_FALSE(CloudAccount::Load(account, &error));
    EXPECT_FALSE(slots.Load("acc", "qelsavegame"));
    ::unlink(path.c_str());
  }

  const std::string victim = dir.File("victim");
  std::ofstream(victim) << "untouched";
  for (const std::string& path : {account, cache}) {
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp-AAAAAA").c_str()), 0);
  }
  CloudAccount signedIn{"http://127.0.0.1:8787", kAccountId, kToken, "ABCD-EFGH-JKMN-PQRS", false};
  ASSERT_TRUE(signedIn.Save(account, &error)) << error;
  ASSERT_TRUE(slots.Store({kAccountId, "qelsavegame", "1", "{}"}));
  std::ifstream in(victim);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "untouched");
  std::optional<CloudAccount> loaded = CloudAccount::Load(account, &error);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->deviceToken, kToken);
  EXPECT_TRUE(slots.Load(kAccountId, "qelsavegame"));
}

}  // namespace
