/*
 * Every level picture on disk is parsed and checked against the built-in catalogue: its name, its
 * folder, its size, its bricks and its light.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "level/field_layout.hpp"
#include "protocol/level_picture.hpp"
#include "state/level_data.hpp"
#include "state/level_id.hpp"

namespace brickfall {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so the problem only shows in what the parser
// makes of it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelAssetsTest, EveryPictureReadsAndFitsTheField) {
  fs::path root = fs::path(BRICKFALL_SOURCE_DIR) / "assets/levels";
  std::set<std::string> dark;
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    // A global light below 1 marks a level as dark. The set is later compared both ways: a dark
    // level needs a light in its picture, and a bright one must not have it.
    if (level.globallight < 1) dark.insert(level.id);
  }
  int pictures = 0;
  if (!fs::is_directory(root)) GTEST_SKIP() << "no level pictures yet";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".txt") continue;
    ++pictures;
    std::string id = entry.path().stem().string();
    SCOPED_TRACE(entry.path().string());
    static const std::map<char, std::string> kPacks = {
        {'a', "main"},      {'b', "emojis"},    {'c', "videogames"}, {'d', "food"},
        {'e', "halloween"}, {'f', "christmas"}, {'g', "technology"}, {'h', "animals"},
        {'i', "logos"},     {'j', "flags"}};
    // Has to stop the test on failure, because the lines after it use the id's first letter to
    // look up the folder, and at() throws for a letter without a pack.
    ASSERT_TRUE(IsValidLevelId(id)) << "pictures are named after their level";
    EXPECT_EQ(entry.path().parent_path().filename().string(), kPacks.at(id[0]));
    protocol::PictureError error;
    auto picture = protocol::ParseLevelPicture(ReadFile(entry.path()), &error);
    ASSERT_TRUE(picture) << error.message << " at " << error.line << ":" << error.column;
    EXPECT_LE(picture->columns(), FieldLayout::kMaxColumns);
    EXPECT_LE(picture->rows(), FieldLayout::kMaxRows);
    int breakable = 0;
    for (const std::string& row : picture->grid) {
      for (char symbol : row) {
        // A symbol missing from the legend is passed over, and other kinds of cell do not count. A
        // picture made only of those would leave the player nothing to break.
        auto it = picture->legend.find(symbol);
        if (it != picture->legend.end() && it->second.kind == protocol::PictureCell::Kind::kBrick) {
          ++breakable;
        }
      }
    }
    EXPECT_GT(breakable, 0);
    EXPECT_EQ(picture->light.has_value(), dark.count(id) > 0) << "dark levels carry a light";
  }
  EXPECT_EQ(pictures, int(LevelData::CreateDefaultLevelsData().size()))
      << "one picture for every level of the catalogue";
}

}  // namespace
}  // namespace brickfall
