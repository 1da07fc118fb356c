/*
 * Pins the JSON form of a game record from both sides: the exact text written, and what is
 * accepted, ignored or refused on reading. FromCloudDocument() reads a document as it stands,
 * while ReadCloudGame() also drops levels that are not part of the game and refuses a document
 * left with none. Refusals are compared by their full reason, so a change of wording or of the
 * order of checks shows up here.
 */
#include "state/cloud_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

namespace brickfall {
namespace {

GameData SmallRecord() {
  GameData data;
  data.sfxVolume = 1;
  data.hearts = 3;
  data.saveDate = "3/7/2024";
  data.secondsPlayed = 3725;
  data.levels = {LevelData("a001", true, true, {255, 128, 0}, {0.5f, 12.25f, 100}, 0.34f, true),
                 LevelData("a002", false, false, {0, 0, 0}, {1, 1, 1}, 1, false)};
  // The stars are not an argument of the LevelData constructor, so they are set afterwards; the
  // second level keeps 0.
  data.levels[0].stars = 4;
  return data;
}

TEST(CloudDocument, WritesCompactJsonInMemberOrder) {
  // The text is compared whole, so the order of members, the absence of spaces and the form of
  // each number all count. Integers such as hearts have no fraction, whereas a float of 1 is
  // written as 1.0.
  EXPECT_EQ(ToCloudDocument(SmallRecord()),
            R"({"sfxVolume":1.0,"hearts":3,"saveDate":"3/7/2024","secondsPlayed":3725,)"
            R"("levels":[{"id":"a001","passed":true,"unlocked":true,"bgcolor":[255.0,128.0,0.0],)"
            R"("bcolor":[0.5,12.25,100.0],"globallight":0.34,"glowball":true,"stars":4},)"
            R"({"id":"a002","passed":false,"unlocked":false,"bgcolor":[0.0,0.0,0.0],)"
            R"("bcolor":[1.0,1.0,1.0],"globallight":1.0,"glowball":false,"stars":0}]})");
}

TEST(CloudDocument, FloatsTakeTheirShortestSinglePrecisionForm) {
  // The cases sit on the borders of the format: 0.000001 is still written out while 1e-7 takes an
  // exponent, and whole numbers without an exponent get ".0". The largest finite float is
  // included. NaN has no form in JSON and becomes 0.0.
  const std::pair<float, const char*> cases[] = {
      {1, "1.0"},
      {0.34f, "0.34"},
      {255, "255.0"},
      {0, "0.0"},
      {-0.0f, "-0.0"},
      {100, "100.0"},
      {0.1f, "0.1"},
      {0.2f, "0.2"},
      {-2.5f, "-2.5"},
      {16777216, "16777216.0"},
      {0.000001f, "0.000001"},
      {1e-7f, "1e-7"},
      {1e21f, "1e+21"},
      {3.4028235e38f, "3.4028235e+38"},
      {NAN, "0.0"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(protocol::FormatCloudFloat(value), text) << text;
}

TEST(CloudDocument, EveryFloatReadsBackExactly) {
  // The fixed seed gives the same numbers in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = random();
    float value;
    // Random bit patterns reach tiny, huge and denormal values alike, which a random number from a
    // range would hardly do. About one pattern in 256 is an infinity or NaN, and those are
    // skipped.
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    std::string text = protocol::FormatCloudFloat(value);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    // Reading back is not enough: strtof() also takes forms that JSON forbids, such as a number
    // without a digit before the point.
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
  }
}

TEST(CloudDocument, RecordRoundTripsThroughTheDocument) {
  GameData data = SmallRecord();
  data.levels.push_back(LevelData("j150", false, true, {1e-3f, 3.14159274f, 254.99f},
                                  {0.1f, 0.2f, 0.3f}, 0.2f, true));
  data.levels.back().stars = 5;
  // The quote, backslash and tab must be escaped when written and restored when read.
  data.saveDate = "12/31/1999 \"quoted\" \\ \t";
  std::string error;
  std::optional<GameData> read = FromCloudDocument(ToCloudDocument(data), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, data);
}

TEST(CloudDocument, TextOutsideAsciiIsWrittenAsQuestionMarks) {
  GameData data;
  // Each é is two bytes in UTF-8 but gives one question mark, so the five bytes of the word become
  // the three characters "?t?".
  data.saveDate = "3/7/2024 \xc3\xa9t\xc3\xa9";  // "été"
  std::string text = ToCloudDocument(data);
  EXPECT_NE(text.find("\"3/7/2024 ?t?\""), std::string::npos) << text;
  for (unsigned char c : text) EXPECT_LT(c, 0x80);
}

TEST(CloudDocument, UnknownMembersAreIgnored) {
  // The 200,000 brackets stay below the size limit of 262,144 bytes, so the document is not
  // refused for its length. A reader that called itself once for each level of nesting could
  // exhaust the stack here.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::optional<GameData> read = FromCloudDocument(
      R"({"version":2,"hearts":4,"extra":{"a":[1,2]},"levels":[{"id":"a001","x":null}],"deep":)" +
          deep + "}",
      nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->hearts, 4);
  ASSERT_EQ(read->levels.size(), 1u);
  EXPECT_EQ(read->levels[0].id, "a001");
}

TEST(CloudDocument, MissingMembersStayAtZero) {
  std::optional<GameData> read = FromCloudDocument(R"({"levels":[{}]})", nullptr);
  ASSERT_TRUE(read);
  GameData expected;
  // These members are set to 0 by hand, so the expectation does not rest on the values a new
  // GameData starts with.
  expected.sfxVolume = 0;
  expected.hearts = 0;
  expected.levels.emplace_back();
  expected.levels[0].globallight = 0;
  EXPECT_EQ(*read, expected);

  read = FromCloudDocument("{}", nullptr);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->levels.empty());
  EXPECT_EQ(read->saveDate, "");
}

TEST(CloudDocument, ACloudGameHoldsOnlyTheLevelsALoadTakes) {
  // Records of other ids are dropped, the first of each id is kept; a document with no level
  // of the game is no cloud game at all.
  std::optional<GameData> game = ReadCloudGame(
      R"({"secondsPlayed":60,"levels":[{"id":"z999","passed":true},{"id":"a002","passed":true},)"
      R"({"id":"a001","stars":4},{"id":"a002","passed":false},{"id":"j034"}]})",
      nullptr);
  ASSERT_TRUE(game);
  // Five records go in and three remain, in document order: z999 is not in the game, and the
  // second a002 is a duplicate. The first a002 wins, so its passed stays true.
  ASSERT_EQ(game->levels.size(), 3u);
  EXPECT_EQ(game->levels[0].id, "a002");
  EXPECT_TRUE(game->levels[0].passed);
  EXPECT_EQ(game->levels[1].stars, 4);
  EXPECT_EQ(game->levels[2].id, "j034");
  EXPECT_EQ(game->secondsPlayed, 60);

  const std::pair<std::string, std::string> refused[] = {
      {R"({"hello":"world"})", "the document holds no level records"},
      {R"({"levels":[]})", "the document holds no level records"},
      {R"({"levels":[{"id":"z001"},{"id":"a031"},{"id":"a000"},{}]})",
       "the document holds no level of this game"},
      {"[1,2]", "the document is not a JSON object"},
  };
  // An empty or missing list and a list without any known level have different reasons, because
  // the second did hold records.
  for (const auto& [text, reason] : refused) {
    std::string error;
    EXPECT_FALSE(ReadCloudGame(text, &error)) << text;
    EXPECT_EQ(error, reason) << text;
  }
}

TEST(CloudDocument, MalformedDocumentsAreRejectedWithAReason) {
  std::string manyLevels = "{\"levels\":[";
  // The loop runs to 10000 inclusive and so makes 10,001 records, one more than allowed. Only the
  // first goes without a comma.
  for (int i = 0; i <= 10000; ++i) manyLevels += i ? ",{}" : "{}";
  manyLevels += "]}";
  const std::string whole = ToCloudDocument(SmallRecord());

  // Each document is meant to fail on one point. Positions count from 0: in the saveDate case 13
  // bytes come before the date and the date takes 8, so the first byte outside ASCII is byte 21.
  // The greatest unsigned 64-bit number is still an integer and fails on its range, while
  // 99999999999999999999 no longer fits and is refused as no integer. 1e39 is a valid JSON number
  // but beyond the largest float, about 3.4e38.
  const std::pair<std::string, std::string> cases[] = {
      {"", "the document is not valid JSON"},
      {whole.substr(0, whole.size() / 2), "the document is not valid JSON"},
      {"{}x", "the document is not valid JSON"},
      {"[1,2]", "the document is not a JSON object"},
      {"\"text\"", "the document is not a JSON object"},
      {"{\"saveDate\":\"3/7/2024\xc3\xa9\"}", "the document is not ASCII (byte 21)"},
      {std::string(256 * 1024 + 1, ' '), "the document is larger than 262144 bytes"},
      {R"({"sfxVolume":"1"})", "sfxVolume is not a number"},
      {R"({"sfxVolume":2})", "sfxVolume is out of range (0 to 1)"},
      {R"({"hearts":"3"})", "hearts is not an integer"},
      {R"({"hearts":2.5})", "hearts is not an integer"},
      {R"({"hearts":null})", "hearts is not an integer"},
      {R"({"hearts":-1})", "hearts is out of range (0 to 1000000)"},
      {R"({"hearts":18446744073709551615})", "hearts is out of range (0 to 1000000)"},
      {R"({"hearts":99999999999999999999})", "hearts is not an integer"},
      {R"({"saveDate":7})", "saveDate is not a string"},
      {R"({"secondsPlayed":-5})", "secondsPlayed is out of range (0 to 1000000000)"},
      // A counter ten seconds from overflowing an int did not come from the game.
      {R"({"secondsPlayed":2147483645})", "secondsPlayed is out of range (0 to 1000000000)"},
      {R"({"secondsPlayed":3000000000})", "secondsPlayed is out of range (0 to 1000000000)"},
      {R"({"levels":{}})", "levels is not an array"},
      {manyLevels, "levels holds more than 10000 records"},
      {R"({"levels":[1]})", "levels[0] is not an object"},
      {R"({"levels":[{},{},{},{"id":4}]})", "levels[3].id is not a string"},
      {R"({"levels":[{"passed":"yes"}]})", "levels[0].passed is not true or false"},
      {R"({"levels":[{"unlocked":1}]})", "levels[0].unlocked is not true or false"},
      {R"({"levels":[{"glowball":null}]})", "levels[0].glowball is not true or false"},
      {R"({"levels":[{"bgcolor":[1,2]}]})", "levels[0].bgcolor is not an array of 3 numbers"},
      {R"({"levels":[{"bgcolor":5}]})", "levels[0].bgcolor is not an array of 3 numbers"},
      {R"({"levels":[{"bcolor":[1,2,"x"]}]})", "levels[0].bcolor is not an array of 3 numbers"},
      {R"({"levels":[{"bcolor":[1,2,3,4]}]})", "levels[0].bcolor is not an array of 3 numbers"},
      {R"({"levels":[{"bcolor":[1,2,1e39]}]})", "levels[0].bcolor holds a number out of range"},
      {R"({"levels":[{"globallight":"x"}]})", "levels[0].globallight is not a number"},
      {R"({"levels":[{"globallight":1e39}]})", "levels[0].globallight is out of range"},
      {R"({"levels":[{"stars":6}]})", "levels[0].stars is out of range (0 to 5)"},
      {R"({"levels":[{"stars":-1}]})", "levels[0].stars is out of range (0 to 5)"},
      {R"({"saveDate":"3/7/2024\u0000x"})", "saveDate holds a NUL character"},
      {R"({"levels":[{"id":"a001\u0000"}]})", "levels[0].id holds a NUL character"},
      {R"({"levels":[{"id":"\u0000a001"}]})", "levels[0].id holds a NUL character"},
  };
  for (const auto& [text, reason] : cases) {
    // Some documents are hundreds of kilobytes long, so the trace shows only the start.
    SCOPED_TRACE(text.substr(0, 80));
    std::string error;
    EXPECT_FALSE(FromCloudDocument(text, &error));
    EXPECT_EQ(error, reason);
    // A caller that passes no place for the reason must get the same refusal.
    EXPECT_FALSE(FromCloudDocument(text, nullptr));
  }
}

}  // namespace
}  // namespace brickfall
