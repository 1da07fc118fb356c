/*
 * Checks the built-in level list from LevelData::CreateDefaultLevelsData against values written
 * out by hand: pack sizes, dark levels, colour counts and a few complete levels. Each test fetches
 * its own list and the tests share just constant tables, so they can run in any order. IdOf builds
 * the ids to expect, while Find and CountColors search and tally a list. A deliberate change to
 * the catalogue has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/level_data.hpp"
#include "state/level_id.hpp"

namespace brickfall {
namespace {

struct PackSize {
  char letter;
  int count;
};

// The order counts as well as the sizes, because the expected ids are generated by walking this
// array. The sizes add up to the 274 asserted below.
constexpr PackSize kPacks[] = {{'a', 30}, {'b', 30}, {'c', 30}, {'d', 30}, {'e', 20},
                               {'f', 20}, {'g', 20}, {'h', 30}, {'i', 30}, {'j', 34}};

const std::map<std::string, float> kDarkLevels = {
    {"b015", 0.34f}, {"b018", 0.45f}, {"b021", 0.3f},  {"b023", 0.47f}, {"c002", 0.4f},
    {"c003", 0.4f},  {"c005", 0.5f},  {"c007", 0.28f}, {"c013", 0.3f},  {"c014", 0.3f},
    {"c016", 0.27f}, {"c019", 0.28f}, {"c020", 0.2f},  {"c027", 0.23f}, {"e001", 0.38f},
    {"e002", 0.31f}, {"e003", 0.24f}, {"e004", 0.3f},  {"e008", 0.23f}, {"e009", 0.2f},
    {"e012", 0.28f}, {"e014", 0.22f}, {"e015", 0.27f}, {"e018", 0.3f},  {"e019", 0.27f},
    {"e020", 0.24f}, {"g005", 0.22f}, {"g014", 0.25f}, {"i020", 0.25f}};

// Pads the number with zeros to three digits: ('b', 7) gives "b007". The number must not exceed
// 999, because with four digits the unsigned 3 - digits.size() wraps to a huge length and the
// string constructor throws.
std::string IdOf(char letter, int number) {
  std::string digits = std::to_string(number);
  return std::string(1, letter) + std::string(3 - digits.size(), '0') + digits;
}

// Returns the first match or nullptr. The pointer leads into the caller's vector, which must
// therefore outlive it and stay unmodified.
const LevelData* Find(const std::vector<LevelData>& levels, const std::string& id) {
  auto it = std::find_if(levels.begin(), levels.end(),
                         [&](const LevelData& level) { return level.id == id; });
  return it == levels.end() ? nullptr : &*it;
}

/// How many levels use each colour.
std::map<LevelColor, int> CountColors(const std::vector<LevelData>& levels,
                                      LevelColor LevelData::*field) {
  std::map<LevelColor, int> counts;
  for (const LevelData& level : levels) ++counts[level.*field];
  return counts;
}

TEST(LevelCatalogue, PacksFollowInLetterOrderWithContiguousNumbers) {
  std::vector<std::string> expected;
  for (const PackSize& pack : kPacks) {
    for (int number = 1; number <= pack.count; ++number)
      expected.push_back(IdOf(pack.letter, number));
  }
  std::vector<std::string> ids;
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) ids.push_back(level.id);

  ASSERT_EQ(ids.size(), 274u);
  EXPECT_EQ(ids.front(), "a001");
  EXPECT_EQ(ids.back(), "j034");
  EXPECT_EQ(ids, expected);
}

TEST(LevelCatalogue, OnlyTheFirstLevelOfEachPackIsUnlocked) {
  const std::set<std::string> firstLevels = {"a001", "b001", "c001", "d001", "e001",
                                             "f001", "g001", "h001", "i001", "j001"};
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    SCOPED_TRACE(level.id);
    EXPECT_TRUE(IsValidLevelId(level.id));
    const std::optional<int> number = LevelNumber(level.id);
    ASSERT_TRUE(number.has_value()) << "number 000 or unparsable";
    EXPECT_GE(*number, 1);
    // Comparing two booleans checks both directions: number 1 must be a listed id, and a listed id
    // must have number 1.
    EXPECT_EQ(*number == 1, firstLevels.count(level.id) == 1);
    EXPECT_EQ(level.unlocked, firstLevels.count(level.id) == 1);
    EXPECT_FALSE(level.passed);
    EXPECT_EQ(level.stars, 0);
  }
}

TEST(LevelCatalogue, DarkLevelsGlowAndAllOthersAreFullyLit) {
  int dark = 0;
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    SCOPED_TRACE(level.id);
    auto it = kDarkLevels.find(level.id);
    const float light = it == kDarkLevels.end() ? 1.0f : it->second;
    // The floats are compared exactly, so the catalogue must hold the very same value as the
    // table.
    EXPECT_EQ(level.globallight, light);
    EXPECT_EQ(level.glowball, level.globallight < 1);
    if (level.glowball) ++dark;
  }
  // This is the number of entries in kDarkLevels. An entry whose id matches no level is never
  // looked up in the loop, so it shows up only here, as a count of 28.
  EXPECT_EQ(dark, 29);
}

TEST(LevelCatalogue, DistinctColoursAndTheMostFrequentOnes) {
  struct Case {
    const char* name;
    LevelColor LevelData::*field;
    std::size_t distinct;
    LevelColor mostFrequent;
    int uses;
    const char* usedBy;
  };
  const Case cases[] = {
      {"background", &LevelData::bgcolor, 218, {255, 216, 177}, 11, "b001"},
      {"ball", &LevelData::bcolor, 172, {255, 228, 52}, 17, "i001"},
  };
  const std::vector<LevelData> levels = LevelData::CreateDefaultLevelsData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<LevelColor, int> counts = CountColors(levels, c.field);
    EXPECT_EQ(counts.size(), c.distinct);
    ASSERT_EQ(counts.count(c.mostFrequent), 1u);
    EXPECT_EQ(counts.at(c.mostFrequent), c.uses);
    for (const auto& [color, uses] : counts) {
      // A tie fails too: a second background colour with 11 uses would break the strict
      // comparison.
      if (color != c.mostFrequent) {
        EXPECT_LT(uses, c.uses);
      }
    }
    const LevelData* level = Find(levels, c.usedBy);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->*c.field, c.mostFrequent);
  }
}

TEST(LevelCatalogue, KeepsTheReferenceLevels) {
  // The two flags after the id are passed and unlocked; the last two values are the global light
  // and the glowing ball.
  const LevelData expected[] = {
      {"a001", false, true, {255, 236, 201}, {145, 180, 255}, 1, false},
      {"a030", false, false, {231, 255, 184}, {178, 231, 158}, 1, false},
      {"b015", false, false, {177, 167, 255}, {255, 222, 20}, 0.34f, true},
      {"c020", false, false, {82, 183, 111}, {255, 242, 66}, 0.2f, true},
      {"e001", false, true, {83, 64, 101}, {255, 255, 186}, 0.38f, true},
      {"h001", false, true, {73, 63, 91}, {241, 153, 84}, 1, false},
      {"i001", false, true, {73, 69, 101}, {255, 228, 52}, 1, false},
      {"j034", false, false, {63, 60, 87}, {255, 218, 35}, 1, false},
  };
  const std::vector<LevelData> levels = LevelData::CreateDefaultLevelsData();
  for (const LevelData& want : expected) {
    const LevelData* level = Find(levels, want.id);
    ASSERT_NE(level, nullptr) << want.id;
    EXPECT_EQ(*level, want) << want.id;
  }
}

TEST(LevelCatalogue, EveryCallBuildsAFreshList) {
  std::vector<LevelData> first = LevelData::CreateDefaultLevelsData();
  const std::vector<LevelData> second = LevelData::CreateDefaultLevelsData();
  EXPECT_EQ(first, second);

  // Each edit differs from the catalogue's own value. If calls shared storage, the list built
  // afterwards would carry the edits and no longer equal second.
  first[0].bgcolor[0] = 1;
  first[0].bcolor = {2, 3, 4};
  first[0].unlocked = false;
  first[1].globallight = 0.5f;
  EXPECT_EQ(LevelData::CreateDefaultLevelsData(), second);
}

}  // namespace
}  // namespace brickfall
