/*
 * Runs the logging set-up of a game start and checks which lines reach the terminal and which
 * reach a file. LogARun does one whole run: it applies LogToTerminal, opens the file with
 * OpenLogFile, writes one line of each severity and returns what was printed. The tests then read
 * the files from temporary folders, where a second run in the same folder shows how the earlier
 * log is kept.
 */
#include "app/run_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/file_bytes.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

std::string Text(const std::string& path) {
  auto bytes = testing_support::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

/// One run's log: a line at each level, with what reached the terminal.
struct LoggedRun {
  std::string terminal;
  bool opened = false;
};

// Capturing starts before LogToTerminal and ends after the last line, so terminal holds everything
// printed in between. The engine is local and is gone by the time the caller reads the log file.
LoggedRun LogARun(const std::string& dataDir, const Options& options) {
  engine::Engine engine{engine::Device(dataDir), 1};
  testing::internal::CaptureStderr();
  LogToTerminal(engine, options);
  std::string error;
  LoggedRun run;
  run.opened = OpenLogFile(engine, options, error);
  engine.log().Info("Rewarded succesfully loaded");
  engine.log().Warning("a warning");
  engine.log().Error("an error");
  run.terminal = testing::internal::GetCapturedStderr();
  return run;
}

TEST(RunLogTest, ThePlayersTerminalShowsErrorsOnlyAndTheDataFolderKeepsTheRest) {
  testing_support::TempDir data;
  const std::string log = data.File(kLogFileName);
  LoggedRun first = LogARun(data.path(), Options{});
  ASSERT_TRUE(first.opened);
  EXPECT_EQ(first.terminal, "[error] an error\n");
  EXPECT_EQ(Text(log),
            "[info] Rewarded succesfully loaded\n[warning] a warning\n[error] an error\n");

  // Both runs write the same three lines, so the kept file and the new one must be equal.
  LoggedRun second = LogARun(data.path(), Options{});
  EXPECT_EQ(Text(log + ".1"), Text(log)) << "the run before is kept beside it";
  EXPECT_FALSE(std::filesystem::exists(log + ".2")) << "only one run before";
  (void)second;
}

TEST(RunLogTest, VerboseOrLogDashShowEveryLineAndLogFileTakesThePlaceOfTheDataFolders) {
  struct Case {
    const char* what;
    std::string logFile;
    bool verbose;
    bool everyLineShown;
    bool dataFolderFile;
  };
  testing_support::TempDir elsewhere;
  const std::string named = elsewhere.File("run.log");
  // Verbose leaves the file name empty, so the data folder's log is still written. A dash or a
  // named file replaces that log, and the named file does not make the terminal show more than
  // errors.
  const Case cases[] = {
      {"--verbose", "", true, true, true},
      {"--log -", "-", false, true, false},
      {"--log run.log", named, false, false, false},
  };
  for (const Case& c : cases) {
    // A new folder for each row keeps a log written by one row from being found by the next.
    testing_support::TempDir data;
    Options options;
    options.logFile = c.logFile;
    options.verbose = c.verbose;
    LoggedRun run = LogARun(data.path(), options);
    ASSERT_TRUE(run.opened) << c.what;
    EXPECT_EQ(run.terminal.find("[info] Rewarded") != std::string::npos, c.everyLineShown)
        << c.what;
    EXPECT_NE(run.terminal.find("[error] an error"), std::string::npos) << c.what;
    EXPECT_EQ(std::filesystem::exists(data.File(kLogFileName)), c.dataFolderFile) << c.what;
  }
  EXPECT_NE(Text(named).find("[info] Rewarded succesfully loaded"), std::string::npos);
}

TEST(RunLogTest, ALogFileThatCannotBeWrittenIsAnError) {
  testing_support::TempDir data;
  Options options;
  // The parent folder "missing" does not exist, so the file cannot be created, and the error must
  // name the path that was asked for.
  options.logFile = data.File("missing/run.log");
  engine::Engine engine{engine::Device(data.path()), 1};
  engine.log().SetEcho(false);
  std::string error;
  EXPECT_FALSE(OpenLogFile(engine, options, error));
  EXPECT_NE(error.find("missing/run.log"), std::string::npos);
}

}  // namespace
}  // namespace brickfall
