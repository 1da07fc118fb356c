/*
 * Tests the store of the player's levels against a real temporary folder: import, export, listing,
 * proofs and removal. Each test builds an engine on its own data folder, and the source files for
 * import lie beside the levels folder and not in it. Refused files must give a clear message and
 * leave the stored levels as they were. Files that turn up in the levels folder by other means are
 * skipped in the list, and a proof counts only for the level it was made for.
 */
#include "maker/own_levels.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.hpp"
#include "level/own_level_text.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

namespace fs = std::filesystem;

// The row holds three breakable bricks between two blocks. The grid comes last and ends with a
// line break, so a further row can be added by appending text.
const char* kGoodLevel =
    "# name: Bridge\nlegend:\n  r = brickRed\n  # = unbreakable\nlook: c020\ngrid:\n  #rrr#\n";

// An existing file is replaced. Binary mode keeps zero bytes and line ends exactly as given, and
// the file is closed before the function returns.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

/// Every file of the levels folder, with its content, to tell that nothing changed.
std::string FolderState(const std::string& folder) {
  std::string state;
  // With an error code the iterator doesn't throw: a folder that is missing gives an empty state.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::ifstream in(it->path(), std::ios::binary);
    state += it->path().filename().string() + ":" +
             std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
  }
  return state;
}

TEST(OwnLevelsTest, ImportTakesALevelFileAndExportWritesItBack) {
  testing_support::TempDir data;
  // The device is given the temporary folder as its data folder, so the player's real levels are
  // not touched.
  engine::Engine engine(engine::Device(data.path()));
  OwnLevels levels(engine);
  WriteFile(data.File("bridge.txt"), kGoodLevel);
  std::string error;
  std::optional<std::string> id = levels.Import(data.File("bridge.txt"), &error);
  ASSERT_TRUE(id) << error;
  std::vector<OwnLevels::Entry> list = levels.List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].draft.name(), "Bridge");
  EXPECT_EQ(list[0].draft.look(), "c020");
  EXPECT_EQ(list[0].draft.BreakableBricks(), 3);
  // An imported level has not been checked on this device yet, so it comes without a proof.
  EXPECT_FALSE(list[0].proof);

  ASSERT_TRUE(levels.Export(*id, data.File("out.txt"), &error)) << error;
  std::ifstream out(data.File("out.txt"));
  std::string exported((std::istreambuf_iterator<char>(out)), {});
  // The export is compared with the writer's own form of the level and not with the imported text,
  // which may be laid out differently.
  EXPECT_EQ(exported, OwnLevelText::Write(list[0].draft));
  EXPECT_FALSE(levels.Export(*id, data.File("no-such-folder/out.txt"), &error));
  EXPECT_EQ(error.rfind("The file cannot be written", 0), 0u) << error;
}

TEST(OwnLevelsTest, ADamagedOrHostileFileGetsAClearMessageAndChangesNothing) {
  testing_support::TempDir data;
  engine::Engine engine(engine::Device(data.path()));
  OwnLevels levels(engine);
  std::string error;
  WriteFile(data.File("first.txt"), kGoodLevel);
  // One good level is stored first. The folder then isn't empty, and a refused import that removed
  // or overwrote it would show up in the comparison.
  ASSERT_TRUE(levels.Import(data.File("first.txt"), &error)) << error;
  const std::string before = FolderState(data.File(OwnLevels::kFolder));

  fs::create_directory(data.File("a-folder.txt"));
  // The link points to a file that was imported without trouble a moment ago, so the refusal is
  // about the link and not about the content.
  fs::create_symlink(data.File("first.txt"), data.File("link.txt"));
  // One byte over the limit is the smallest size that has to be refused.
  WriteFile(data.File("huge.txt"), std::string(OwnLevelText::kMaxBytes + 1, 'r'));
  // The length of 16 is given because the text contains zero bytes, and a plain literal would end
  // at the first of them.
  WriteFile(data.File("binary.txt"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  WriteFile(data.File("ragged.txt"), "legend:\n  r = brickRed\ngrid:\n  rrr\n  rr\n");
  WriteFile(data.File("wide.txt"),
            "legend:\n  r = brickRed\ngrid:\n  " + std::string(19, 'r') + "\n");
  WriteFile(data.File("nothing.txt"), "legend:\n  # = unbreakable\ngrid:\n  ###\n");
  WriteFile(data.File("look.txt"), "look: ../../x\nlegend:\n  r = brickRed\ngrid:\n  r\n");
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"missing.txt", "There is no file missing.txt."},
      {"a-folder.txt", "The file cannot be read."},
      {"link.txt", "The file cannot be read."},
      {"huge.txt", "The file is too large to be a level."},
      {"binary.txt", "This is not a level: "},
      {"ragged.txt", "This is not a level: line 5, column 5: ragged grid"},
      {"wide.txt", "This level cannot be played: the picture is 19"},
      {"nothing.txt", "This level cannot be played: the picture has no breakable brick"},
      {"look.txt", "This is not a level: line 1"},
  };
  for (const Case& test : cases) {
    // The message is cleared so that one left from the case before can't pass for this one.
    error.clear();
    EXPECT_FALSE(levels.Import(data.File(test.file), &error)) << test.file;
    EXPECT_EQ(error.rfind(test.message, 0), 0u) << test.file << ": " << error;
  }
  EXPECT_EQ(FolderState(data.File(OwnLevels::kFolder)), before);
}

TEST(OwnLevelsTest, TheListSkipsFilesItCannotReadAndAProofMustMatchItsLevel) {
  testing_support::TempDir data;
  engine::Engine engine(engine::Device(data.path()));
  OwnLevels levels(engine);
  std::string error;
  std::optional<LevelDraft> draft = OwnLevelText::Read(kGoodLevel, &error);
  ASSERT_TRUE(draft) << error;
  std::string id;
  ASSERT_TRUE(levels.Save(id, *draft, &error)) << error;
  LevelProofResult proof;
  proof.outcome = LevelProofResult::Outcome::kFinished;
  proof.simulatedSeconds = 41.5;
  // The proof is saved together with the draft it was made for, which lets a later read tell
  // whether the level has changed since.
  ASSERT_TRUE(levels.SaveProof(id, *draft, proof));

  const std::string folder = data.File(OwnLevels::kFolder);
  // Three things that must not be listed: a level without a grid, a good level whose file name
  // isn't a valid id, and a folder whose name ends in .txt.
  WriteFile(folder + "/broken.txt", "legend:\n");
  WriteFile(folder + "/Bad Name.txt", kGoodLevel);
  fs::create_directory(folder + "/folder.txt");
  std::vector<OwnLevels::Entry> list = levels.List();
  ASSERT_EQ(list.size(), 1u);
  ASSERT_TRUE(list[0].proof);
  EXPECT_DOUBLE_EQ(list[0].proof->simulatedSeconds, 41.5);

  // A proof of another level (the file edited by hand) no longer counts.
  WriteFile(folder + "/" + id + ".txt", std::string(kGoodLevel) + "  r....\n");
  // The added row "r...." is as wide as the first one, so the level is still good and stays in the
  // list. It has a fourth brick now, so the saved proof no longer fits it.
  list = levels.List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0].proof);
  // Ids that could leave the folder are never used.
  EXPECT_FALSE(levels.Find("../levels/" + id));
  // The lookup above uses a path that leads back to the stored level, so it can fail only because
  // the id itself is checked. Remove has to apply the same check before it deletes anything.
  EXPECT_FALSE(levels.Remove("../brick.data"));
}

}  // namespace
}  // namespace brickfall
