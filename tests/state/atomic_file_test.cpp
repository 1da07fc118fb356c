/*
 * Exercises AtomicFile on real files in a temporary folder that is made and removed for each test.
 * Failures that are hard to cause on a real disk are brought about by handing Write() replacement
 * system calls, after which the old content must still be there. Reading is checked for how it
 * tells apart a missing file, one over the limit and something that is not a file.
 */
#include "state/atomic_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace brickfall {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brickfall-atomic-XXXXXX").string();
    // mkdtemp() fills in the pattern in place, so dir_ is the folder really made.
    dir_ = mkdtemp(pattern.data());
    path_ = (dir_ / "file").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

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
  // Each case replaces one call and leaves the other members at their defaults, so the two steps
  // fail separately.
  for (const Case& c :
       {Case{"rename", {.rename = &FailingRename}}, Case{"fsync", {.fsync = &FailingFsync}}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(path_, Bytes{9, 9, 9, 9}, &error, c.calls));
    EXPECT_FALSE(error.empty());
    // The new content has four bytes and the old three, so even a partial overwrite would show.
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPath(path_)));
  }
}

TEST_F(AtomicFileTest, ReadTellsMissingTooLargeAndNotAFile) {
  EXPECT_EQ(AtomicFile::Read(path_, 100).status, AtomicFile::ReadStatus::kMissing);

  // The limit is inclusive: 101 bytes are too large for a limit of 100 and are read whole with a
  // limit of 101.
  ASSERT_TRUE(AtomicFile::Write(path_, Bytes(101, 7), nullptr));
  EXPECT_EQ(AtomicFile::Read(path_, 100).status, AtomicFile::ReadStatus::kTooLarge);
  AtomicFile::ReadResult whole = AtomicFile::Read(path_, 101);
  EXPECT_EQ(whole.status, AtomicFile::ReadStatus::kOk);
  EXPECT_EQ(whole.bytes, Bytes(101, 7));

  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(AtomicFile::Read((dir_ / "folder").string(), 100).status,
            AtomicFile::ReadStatus::kFailed);
}

}  // namespace
}  // namespace brickfall
