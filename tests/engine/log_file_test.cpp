/*
 * Checks the log file on a real disk: its size limit with older files kept beside it, the two ways
 * of starting, and the paths it refuses to open. Each test works in its own temporary folder and
 * reads the files back while the log is still open, so an appended line must reach the file at
 * once.
 */
#include "engine/core/log_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

std::string Text(const std::string& path) {
  auto bytes = testing_support::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(LogFileTest, StaysBoundedKeepingTheNewestLinesWhole) {
  testing_support::TempDir dir;
  const std::string path = dir.File("game.log");
  LogFile log(100);
  ASSERT_TRUE(log.Open(path, LogFile::Start::kEmpty));
  for (int i = 0; i < 60; ++i) log.Append("line " + std::to_string(1000 + i) + " ........");
  // Three files at most, none past its size, each of whole lines; the newest in the file itself.
  for (int n = 0; n <= LogFile::kKeptFiles; ++n) {
    std::string file = n == 0 ? path : LogFile::OlderFile(path, n);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_LE(std::filesystem::file_size(file), 100u) << file;
    std::string text = Text(file);
    EXPECT_EQ(text.back(), '\n') << file;
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(text.rfind("line ", 0), 0u) << file << ": begins with a whole line";
  }
  EXPECT_FALSE(std::filesystem::exists(LogFile::OlderFile(path, LogFile::kKeptFiles + 1)));
  EXPECT_NE(Text(path).find("line 1059"), std::string::npos);
  EXPECT_NE(Text(LogFile::OlderFile(path, 1)).find("line 1054"), std::string::npos);

  // A line longer than a whole file is cut to fit one.
  log.Append(std::string(500, 'x'));
  EXPECT_LE(std::filesystem::file_size(path), 100u);
}

TEST(LogFileTest, AStartEmptiesTheFileOrKeepsThePreviousRun) {
  testing_support::TempDir dir;
  const std::string path = dir.File("game.log");
  const std::string older = LogFile::OlderFile(path, 1);
  struct Case {
    LogFile::Start start;
    bool kept;
  };
  for (Case c : {Case{LogFile::Start::kKeepPrevious, true}, Case{LogFile::Start::kEmpty, false}}) {
    // Clears what the case before left, or the second one would find an older file it did not
    // make.
    std::filesystem::remove(older);
    testing_support::WriteFileText(path, "[info] the run before\n");
    LogFile log;
    ASSERT_TRUE(log.Open(path, c.start));
    log.Append("[info] this run");
    EXPECT_EQ(Text(path), "[info] this run\n");
    EXPECT_EQ(std::filesystem::exists(older), c.kept);
    if (c.kept) {
      EXPECT_EQ(Text(older), "[info] the run before\n");
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type; what remains must be reading and writing for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "private";
  }
}

TEST(LogFileTest, NeverWritesThroughALinkOrIntoAMissingFolder) {
  testing_support::TempDir dir;
  const std::string target = dir.File("elsewhere.txt");
  testing_support::WriteFileText(target, "keep me");
  const std::string link = dir.File("game.log");
  std::filesystem::create_symlink(target, link);
  for (auto start : {LogFile::Start::kEmpty, LogFile::Start::kKeepPrevious}) {
    LogFile log;
    std::string error;
    EXPECT_FALSE(log.Open(link, start, &error));
    EXPECT_FALSE(error.empty());
    // After a failed Open this must do nothing.
    log.Append("nothing");
    EXPECT_EQ(Text(target), "keep me");
  }
  LogFile log;
  EXPECT_FALSE(log.Open(dir.File("no-such-folder/game.log"), LogFile::Start::kEmpty));
  EXPECT_FALSE(log.Open(dir.path(), LogFile::Start::kEmpty)) << "a folder";
}

}  // namespace
}  // namespace engine
