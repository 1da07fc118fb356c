/*
 * Checks which server addresses a cloud account accepts and how the account survives being written
 * to disk. The address check reports through its return text, where an empty string means
 * accepted. Save and Load share one path in a temporary directory, and both put failure text into
 * a caller's string.
 */
#include "engine/services/cloud_account.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace {

using engine::CheckCloudServerUrl;
using engine::CloudAccount;

TEST(CloudAccountTest, OnlyEncryptedOrLoopbackServersAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  for (Case row : {Case{"https://cloud.example.org", true}, Case{"https://10.0.0.2:8443", true},
                   Case{"http://127.0.0.1:8787", true}, Case{"http://localhost:8787", true},
                   Case{"http://[::1]:8787", true}, Case{"http://127.0.0.1", true},
                   Case{"http://192.168.1.5:8787", false}, Case{"http://cloud.example.org", false},
                   Case{"http://127.0.0.1.evil.example:80", false}, Case{"https://", false},
                   Case{"cloud.example.org", false}, Case{"", false}}) {
    EXPECT_EQ(CheckCloudServerUrl(row.url).empty(), row.accepted) << row.url;
  }
}

TEST(CloudAccountTest, TheFileRoundTripsAndOnlyItsOwnerMayReadIt) {
  testing_support::TempDir dir;
  const std::string path = dir.File(CloudAccount::kFileName);
  CloudAccount account{"http://127.0.0.1:8787", "acc-1", "secret-token", "ABCD-EFGH-JKMN-PQRS",
                       true};
  std::string error;
  ASSERT_TRUE(account.Save(path, &error)) << error;
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode, leaving only the permissions: read and write
  // for the owner, nothing for group or others.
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

}  // namespace
