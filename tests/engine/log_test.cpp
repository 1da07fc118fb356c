#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;

TEST(LogTest, LinesLoseTheirControlCharacters) {
  // What a cloud document's date may hold must not move the terminal's cursor, ring its bell,
  // start a line of its own, or begin a terminal command (U+009B).
  struct Case {
    std::string written, kept;
  };
  const Case cases[] = {
      {"FILE DATE: 3/7/2024\x1b[2J\a", "FILE DATE: 3/7/2024[2J"},
      {"one\r\nFAKE LINE", "oneFAKE LINE"},
      {"tab\tand del\x7f", "taband del"},
      {"csi \xc2\x9b"
       "31m",
       "csi 31m"},
      {"caf\xc3\xa9 stays", "caf\xc3\xa9 stays"},
      {"", ""},
  };
  Log log;
  log.SetEcho(false);
  for (const Case& row : cases) {
    log.Info(row.written);
    EXPECT_EQ(log.lines().back().text, row.kept);
  }
}

TEST(LogTest, ALongLineIsCutAndSaysHowLongItWas) {
  Log log;
  log.SetEcho(false);
  log.Info(std::string(Log::kMaxLineBytes * 3, 'x'));
  const std::string& kept = log.lines().back().text;
  EXPECT_EQ(kept, std::string(Log::kMaxLineBytes, 'x') + " [... " +
                      std::to_string(Log::kMaxLineBytes * 3) + " bytes in all]");
}

TEST(LogTest, TheBufferKeepsOnlyTheLatestLines) {
  Log log;
  log.SetEcho(false);
  const int written = int(Log::kMaxKeptLines) + 10;
  for (int i = 0; i < written; ++i) log.Info("line " + std::to_string(i));
  EXPECT_EQ(log.lines().size(), Log::kMaxKeptLines);
  EXPECT_EQ(log.lines().front().text, "line 10");
  EXPECT_EQ(log.lines().back().text, "line " + std::to_string(written - 1));

  // Long lines fill it by their bytes first.
  for (int i = 0; i < 200; ++i) log.Info(std::string(Log::kMaxLineBytes, 'y'));
  std::size_t bytes = 0;
  for (const Log::Line& line : log.lines()) bytes += line.text.size();
  EXPECT_LE(bytes, Log::kMaxKeptBytes);
  EXPECT_EQ(log.lines().back().text, std::string(Log::kMaxLineBytes, 'y'));
}

}  // namespace
