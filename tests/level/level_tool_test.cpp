/*
 * Covers the making of level files in three stages: scene objects turned into records, image
 * pixels turned into a picture, and the command functions that build, show and render files. The
 * scene tests place tagged objects, add components or a child, and compare the record generated
 * from them. The tool tests work on real files in a temporary folder and check the return code,
 * the message and what is left on disk. A build that fails must return 1, name its input and leave
 * no output.
 */
#include "level/level_tool.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/png.hpp"
#include "level/level_file.hpp"
#include "level/load_level_configuration.hpp"
#include "level/picture_placement.hpp"
#include "playfield/brick.hpp"
#include "playfield/corner_brick.hpp"
#include "playfield/moving_loop.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

namespace fs = std::filesystem;

class AuthoringTest : public ::testing::Test {
 protected:
  // Echo is turned off to keep the test output quiet. Messages are still recorded, as the tests
  // count them afterwards.
  AuthoringTest() { engine_.log().SetEcho(false); }
  // The tag decides which kind of record is generated. Position and scale are the same for every
  // object, so the expected numbers can be written out once.
  engine::GameObject& Placed(const char* tag) {
    engine::GameObject& object = engine_.scene().CreateObject("placed");
    object.SetTag(tag);
    object.SetLocalPosition({0.5f, -1.25f, 1});
    object.SetLocalScale({0.24f, 0.24f, 1});
    return object;
  }
  // The test framework makes a new fixture for each test, so the scene starts without placed
  // objects and the message counts start from zero.
  engine::Engine engine_;
};

TEST_F(AuthoringTest, AnUnbreakableBlockCarriesOnlyKindPositionAndScale) {
  LevelObjectData record = LoadLevelConfiguration::GenerateObjData(Placed("UnbreakableBrick"));
  // A default record with just these fields set is compared as a whole, so a field filled in by
  // mistake, such as a colour or a capsule, makes the test fail.
  LevelObjectData expected;
  expected.objType = "UnbreakableBrick";
  expected.objPosX = 0.5f;
  expected.objPosY = -1.25f;
  expected.objScaleX = expected.objScaleY = 0.24f;
  expected.objScaleZ = 1;
  EXPECT_EQ(record, expected);
}

TEST_F(AuthoringTest, BricksCarryTheirColourCapsuleAndMovingLoop) {
  engine::GameObject& plain = Placed("NormalBrick");
  plain.AddComponent<Brick>().brickColor = "brickCyan";
  engine::GameObject& withCapsule = Placed("NormalBrick");
  // The name appears in the log messages counted at the end and tells this brick apart from the
  // plain one.
  withCapsule.SetName("capsule-brick");
  withCapsule.AddComponent<Brick>().brickColor = "brickRed";
  // A capsule is a child object named "power-up" below the brick. Its position and scale are local
  // to the brick and go into the record as they are.
  engine::GameObject& capsule = engine_.scene().CreateObject("power-up", &withCapsule);
  capsule.SetLocalPosition({0.1f, 0.2f, 1});
  capsule.SetLocalScale({1.5f, 1.5f, 1});
  auto& loop = withCapsule.AddComponent<MovingLoop>();
  loop.goRight = true;
  loop.speed = 1.25f;

  // Without that child and without a MovingLoop, both flags stay false and the capsule's place and
  // size are left out.
  LevelObjectData first = LoadLevelConfiguration::GenerateObjData(plain);
  EXPECT_EQ(first.brickColor, "brickCyan");
  EXPECT_FALSE(first.hasPu);
  EXPECT_FALSE(first.puPosX || first.puScaleX || first.puScaleY || first.puScaleZ);
  EXPECT_FALSE(first.hasMovingLoop);

  LevelObjectData second = LoadLevelConfiguration::GenerateObjData(withCapsule);
  EXPECT_TRUE(second.hasPu);
  EXPECT_EQ(second.puPosY, 0.2f);
  EXPECT_EQ(second.puScaleX, 1.5f);
  EXPECT_TRUE(second.hasMovingLoop);
  EXPECT_EQ(second.movingRight, true);
  EXPECT_EQ(second.movingSpeed, 1.25f);
  // Each message must appear once for this brick. A second one would mean that it was handled
  // twice.
  EXPECT_EQ(engine_.log().Count("capsule-brick supposedly has pu"), 1);
  EXPECT_EQ(engine_.log().Count("capsule-brick supposedly has moving loop"), 1);
}

TEST_F(AuthoringTest, ACornerBrickCarriesItsSide) {
  engine::GameObject& corner = Placed("CornerBrick");
  corner.AddComponent<CornerBrick>().topLeft = true;
  LevelObjectData record = LoadLevelConfiguration::GenerateObjData(corner);
  EXPECT_EQ(record.cornerLeft, true);
  // A corner brick records its side but no colour, and here the colour must be absent and not
  // merely empty.
  EXPECT_FALSE(record.brickColor.has_value());
  EXPECT_EQ(engine_.log().Count("cornerTopLeft: true"), 1);
}

TEST_F(AuthoringTest, ColourDictionaryHoldsTheAuthoringTable) {
  LoadLevelConfiguration builder;
  // The table is filled by this call, so it has to come before any lookup. Its keys are red, green
  // and blue values that must match exactly.
  builder.CreateColorBrickDictionary();
  EXPECT_EQ(builder.brickColors.size(), 16u);
  EXPECT_EQ(builder.brickColors.at({243, 85, 130}), "brickDarkRed");
}

TEST(PictureFromImageTest, MapsPixelsThroughTheAuthoringTable) {
  // Three pixels of four bytes each fill the 12 bytes of the image, so the copy below fits
  // exactly.
  engine::Bitmap image(3, 1);
  const std::uint8_t pixels[] = {208, 220, 255, 255,  // brickBlue exactly
                                 250, 90,  128, 255,  // nearest: brickDarkRed
                                 9,   9,   9,   0};   // transparent: empty
  // The second pixel isn't in the table. It differs from brickDarkRed (243, 85, 130) by 7, 5 and
  // 2, which makes that the nearest entry. The third has zero alpha and becomes an empty cell
  // whatever its colour.
  std::copy(std::begin(pixels), std::end(pixels), image.rgba.begin());
  protocol::LevelPicture picture = PictureFromImage(image);
  ASSERT_EQ(picture.grid.size(), 1u);
  EXPECT_EQ(picture.grid[0][2], '.');
  // Colours are looked up through the legend, because the test doesn't fix which letter the
  // converter gives to a colour.
  EXPECT_EQ(picture.legend.at(picture.grid[0][0]).brickColor, "brickBlue");
  EXPECT_EQ(picture.legend.at(picture.grid[0][1]).brickColor, "brickDarkRed");
}

class LevelToolTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is handed to the tool.
    std::ofstream(dir_.File(name)) << text;
    return dir_.File(name);
  }
  testing_support::TempDir dir_;
};

TEST_F(LevelToolTest, BuildsATextPictureInBuildOrder) {
  // The picture gives five records: the light first, then r, # and r of the top row from left to
  // right, then y of the row below. Rows count from 0, so "moving: 1 left" is about the y row.
  std::string picture = Write("a009.txt",
                              "legend:\n  r = brickRed\n  y = brickDarkYellow capsule\n"
                              "  # = unbreakable\nmoving: 1 left 1.5\nlight: 0 1\n"
                              "grid:\n  r#r\n  .y.\n");
  std::ostringstream errors;
  ASSERT_EQ(LevelTool::Build(picture, dir_.File("a009"), errors), 0) << errors.str();
  std::ifstream in(dir_.File("a009"), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  LevelFileContent level = ReadLevelFile(bytes);
  ASSERT_TRUE(level.ok());
  ASSERT_EQ(level.objects.size(), 5u);
  EXPECT_EQ(level.objects[0].objType, "LevelLight");
  EXPECT_EQ(level.objects[1].objType, "NormalBrick");
  EXPECT_EQ(level.objects[2].objType, "UnbreakableBrick");
  // Records 1 and 3 are the two red bricks of the same row, which shows that columns are written
  // from left to right.
  EXPECT_LT(level.objects[1].objPosX, level.objects[3].objPosX);
  EXPECT_TRUE(level.objects[4].hasPu);
  EXPECT_EQ(level.objects[4].movingRight, false);

  std::ostringstream listing;
  EXPECT_EQ(LevelTool::Show(dir_.File("a009"), listing, errors), 0);
  EXPECT_NE(listing.str().find("5 records"), std::string::npos);
  EXPECT_EQ(LevelTool::Render(dir_.File("a009"), dir_.File("a009.png"), errors), 0);
  std::ifstream png(dir_.File("a009.png"), std::ios::binary);
  std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(png)), {});
  // The rendered file is decoded again, since a return code of 0 doesn't prove that a readable
  // picture was written.
  EXPECT_TRUE(engine::DecodePng(image, 1 << 20, nullptr).has_value());
}

TEST_F(LevelToolTest, BadInputNamesTheFileAndLeavesNoOutput) {
  // A row of 19 bricks is one more than the 18 columns that a field holds.
  std::string wide = "legend:\n  r = brickRed\ngrid:\n  " + std::string(19, 'r') + "\n";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Positions are given as line and column, counted from 1 with the indent included. In "  rq" the
  // q is in column 4. In the ragged grid the second row ends after column 4, so its missing cell
  // is column 5.
  const Case cases[] = {
      {"unknown.txt", "legend:\n  r = brickRed\ngrid:\n  rq\n",
       "unknown.txt:4:4: unknown character"},
      {"ragged.txt", "legend:\n  r = brickRed\ngrid:\n  rrr\n  rr\n",
       "ragged.txt:5:5: ragged grid"},
      {"wide.txt", wide, "wide.txt: the picture is 19"},
      {"blocks.txt", "legend:\n  # = unbreakable\ngrid:\n  ##\n", "no breakable brick"},
      {"broken.png", "not a picture", "broken.png: not a PNG picture"},
  };
  for (const Case& c : cases) {
    std::string picture = Write(c.name, c.text);
    std::ostringstream errors;
    EXPECT_EQ(LevelTool::Build(picture, dir_.File("out"), errors), 1) << c.name;
    EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    EXPECT_FALSE(fs::exists(dir_.File("out"))) << c.name;
    // Both the final name and the ".partial" name are checked, so a failed build may not leave
    // half a file behind either.
    EXPECT_FALSE(fs::exists(dir_.File("out.partial"))) << c.name;
  }
  // Inputs that are no files: a folder (with either extension), an endless device, a pipe.
  fs::create_directory(dir_.File("folder.txt"));
  fs::create_directory(dir_.File("folder.png"));
  // A pipe without a writer would keep a plain open for reading waiting, and /dev/zero never ends.
  // The test can finish only if such inputs are turned down without being read to their end.
  ASSERT_EQ(::mkfifo(dir_.File("pipe.txt").c_str(), 0600), 0);
  for (std::string input :
       {dir_.File("folder.txt"), dir_.File("folder.png"), std::string("/dev/zero"),
        dir_.File("pipe.txt"), dir_.File("missing.png")}) {
    std::ostringstream errors;
    EXPECT_EQ(LevelTool::Build(input, dir_.File("out"), errors), 1) << input;
    EXPECT_EQ(errors.str().rfind(input + ": cannot be read: ", 0), 0u) << errors.str();
    EXPECT_FALSE(fs::exists(dir_.File("out"))) << input;
    std::ostringstream listing;
    // Show gets the same inputs in place of a level file and has to fail in the same way, without
    // hanging.
    EXPECT_EQ(LevelTool::Show(input, listing, errors), 1) << input;
  }

  std::ostringstream errors;
  std::ostringstream listing;
  // This is an ordinary file that can be read, so the failure has to come from its content and the
  // message differs from the one above.
  Write("damaged", "BFLVgarbage");
  EXPECT_NE(LevelTool::Show(dir_.File("damaged"), listing, errors), 0);
  EXPECT_NE(errors.str().find("damaged: not a level file"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace brickfall
