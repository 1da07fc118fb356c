/*
 * Checks that AtomicFile replaces a file completely or leaves it as it was, and that its reads
 * refuse anything but a regular file within the size limit. Each test works in a temporary folder
 * of its own. Besides the returned result, the tests look at the bytes on disk and often at the
 * list of names, since a stray temporary file counts as a failure. Errors are brought about with
 * replaced system calls, planted links and file permissions.
 */
#include "engine/core/atomic_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "support/file_bytes.hpp"
#include "support/file_permission_guard.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using testing_support::ReadFileBytes;
using testing_support::WriteFileText;

class AtomicFileTest : public ::testing::Test {
 protected:
  /// Names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters: dir_ is built from temp_, and path_ from dir_.
  testing_support::TempDir temp_;
  fs::path dir_{temp_.path()};
  std::string path_ = (dir_ / "file").string();
};

// Fails the way the system call does, with -1 and errno set, so that Write takes its ordinary
// error path.
int FailingRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}
int FailingFsync(int) {
  errno = EIO;
  return -1;
}

TEST_F(AtomicFileTest, FailedStepKeepsTheOldFileAndRemovesTheTemporaryOne) {
  const Bytes old{1, 2, 3};
  ASSERT_TRUE(AtomicFile::Write(path_, old, nullptr));

  struct Case {
    const char* name;
    AtomicFile::SystemCalls calls;
  };
  // Each case replaces one call; the members not named keep their default values.
  for (const Case& c :
       {Case{"rename", {.rename = &FailingRename}}, Case{"fsync", {.fsync = &FailingFsync}}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The new content differs from the old in length and in bytes, so even a partial replacement
    // would show.
    EXPECT_FALSE(AtomicFile::Write(path_, Bytes{9, 9, 9, 9}, &error, c.calls));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(path_), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"file"});
  }
}

TEST_F(AtomicFileTest, NewFileIsPrivateAndNoTemporaryFileStays) {
  ASSERT_TRUE(AtomicFile::Write(path_, Bytes{1, 2}, nullptr));
  // The second write goes over an existing file, so both creating and replacing are covered.
  ASSERT_TRUE(AtomicFile::Write(path_, Bytes{3, 4, 5}, nullptr));
  EXPECT_EQ(ReadFileBytes(path_), (Bytes{3, 4, 5}));
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(), std::vector<std::string>{"file"});
}

TEST_F(AtomicFileTest, SharedFileIsReadableAsTheUmaskAllows) {
  // The umask belongs to the whole process, so it is put back right after the write, before the
  // check. With 022 the group and others lose write permission, which leaves 0644.
  const mode_t old = ::umask(022);
  ASSERT_TRUE(AtomicFile::Write(path_, Bytes{1}, nullptr, AtomicFile::Access::kShared));
  ::umask(old);
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST_F(AtomicFileTest, WritesNeverGoThroughLinks) {
  const fs::path victim = dir_ / "victim";
  struct Case {
    const char* name;
    fs::path link;  // planted as a symbolic link to the victim
    bool written;   // whether the write may go ahead (beside the link)
  };
  // A link at the target itself makes the write fail. A link at a temporary name does not stop the
  // write, which goes on beside it and leaves the link in place.
  const Case cases[] = {
      {"the file itself is a link", path_, false},
      {"a link planted at the old temporary name", path_ + ".tmp", true},
      {"a link planted at a temporary name", AtomicFile::TemporaryPrefix(path_) + "aaaaaa", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileText(victim, "precious");
    fs::create_symlink(victim, c.link);

    std::string error;
    EXPECT_EQ(AtomicFile::Write(path_, Bytes{'n', 'e', 'w'}, &error), c.written) << error;
    // Writing through the link would have changed these bytes.
    EXPECT_EQ(ReadFileBytes(victim), (Bytes{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    EXPECT_TRUE(fs::is_symlink(c.link));
    if (c.written) {
      EXPECT_FALSE(fs::is_symlink(path_));
      EXPECT_EQ(ReadFileBytes(path_), (Bytes{'n', 'e', 'w'}));
    } else {
      EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    }
    // Empties the folder, since a link left from one case would disturb the next.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

TEST_F(AtomicFileTest, LeftoversOfCrashedWritesAreRemovedAndNothingElse) {
  const std::string prefix = AtomicFile::TemporaryPrefix(path_);
  // A leftover's name is the prefix plus six lower-case letters or digits.
  for (const char* name : {"ab12cd", "zzzzzz"}) WriteFileText(prefix + name, "cut short");
  // Near misses that have to stay: five or seven characters, capitals, other endings, and a
  // temporary name that belongs to another file.
  const std::string others[] = {prefix + "ab12c",  prefix + "ab12cde",
                                prefix + "AB12CD", path_ + ".tmp",
                                path_ + ".bak",    (dir_ / "other.tmp-ab12cd").string()};
  for (const std::string& other : others) WriteFileText(other, "not ours");
  // The endings "linked" and "folder" have six lower-case letters too, so it is the kind of entry,
  // not the name, that keeps these two.
  fs::create_symlink(dir_ / "victim", prefix + "linked");
  fs::create_directory(prefix + "folder");

  EXPECT_EQ(AtomicFile::RemoveLeftovers(path_), 2);
  for (const std::string& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  EXPECT_TRUE(fs::is_symlink(prefix + "linked"));
  EXPECT_TRUE(fs::is_directory(prefix + "folder"));
  EXPECT_FALSE(fs::exists(prefix + "ab12cd"));
}

TEST_F(AtomicFileTest, FileThatCannotBeReadIsNotReplaced) {
  testing_support::FilePermissionGuard permissions;
  // Root, for one, can read a file without permission bits, and the test would then prove nothing.
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  ASSERT_TRUE(AtomicFile::Write(path_, Bytes{1, 2, 3}, nullptr));
  // The folder stays writable, so a rename over the file would still be possible; the refusal has
  // to come from Write itself.
  fs::permissions(path_, fs::perms::none);

  EXPECT_EQ(AtomicFile::Read(path_, 100).status, AtomicFile::ReadStatus::kDenied);
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(path_, Bytes{9}, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  // Read permission comes back so that the test itself can compare the bytes.
  fs::permissions(path_, fs::perms::owner_read);
  EXPECT_EQ(ReadFileBytes(path_), (Bytes{1, 2, 3}));
  EXPECT_EQ(Names(), std::vector<std::string>{"file"});
}

TEST_F(AtomicFileTest, ReadTellsMissingTooLargeAndNotAFile) {
  EXPECT_EQ(AtomicFile::Read(path_, 100).status, AtomicFile::ReadStatus::kMissing);

  // The limit is inclusive: 101 bytes are refused with a limit of 100 and accepted with a limit of
  // 101.
  ASSERT_TRUE(AtomicFile::Write(path_, Bytes(101, 7), nullptr));
  EXPECT_EQ(AtomicFile::Read(path_, 100).status, AtomicFile::ReadStatus::kTooLarge);
  AtomicFile::ReadResult whole = AtomicFile::Read(path_, 101);
  EXPECT_EQ(whole.status, AtomicFile::ReadStatus::kOk);
  EXPECT_EQ(whole.bytes, Bytes(101, 7));

  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(path_, dir_ / "link");
  // What decides here is the kind of entry, not its size. The null device would otherwise pass as
  // an empty file. The link leads to the 101-byte file, so following it would give kTooLarge
  // instead of kDenied.
  const std::pair<std::string, AtomicFile::ReadStatus> others[] = {
      {(dir_ / "folder").string(), AtomicFile::ReadStatus::kFailed},
      {(dir_ / "pipe").string(), AtomicFile::ReadStatus::kFailed},  // no writer: must not wait
      {"/dev/zero", AtomicFile::ReadStatus::kFailed},               // endless
      {"/dev/null", AtomicFile::ReadStatus::kFailed},
      {(dir_ / "link").string(), AtomicFile::ReadStatus::kDenied},
  };
  for (const auto& [path, status] : others) {
    SCOPED_TRACE(path);
    AtomicFile::ReadResult read = AtomicFile::Read(path, 100);
    EXPECT_EQ(read.status, status);
    // A refused read hands back no partial content, and the reason is in the error text.
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_FALSE(read.error.empty());
  }
}

}  // namespace
}  // namespace engine
