/*
 * Runs ImportSave and ExportSave on a real temporary folder, then compares the files, the loaded
 * record and the messages. The fixture supplies an engine with a fixed clock, a save and a backup,
 * and collects output in two string streams. A successful import returns 0, puts the old save's
 * bytes in the backup and combines the document's progress with the device's own volume. A refused
 * one returns 1 and must leave the save, the backup and the folder's listing as they were. The
 * streams live as long as the test, so loops empty them before checking their text.
 */
#include "app/save_transfer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/core/engine.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/save_file_codec.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Default records carry a date, so a fixed clock lets a test build the same record as the engine
// does and compare the two for equality.
const engine::LocalDateTime kToday{2024, 3, 7, 10, 30, 0};

using testing_support::ReadFileBytes;
using testing_support::WriteFileText;

/// A data folder holding a save with some progress (volume 0) and a backup of an earlier one.
class SaveTransferTest : public ::testing::Test {
 protected:
  // RefusedImportChangesNothing also calls this by hand before each row, so it must be able to run
  // again in a folder that already holds files.
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>(engine::Device(temp_.path()));
    engine_->device().SetClock([] { return kToday; });
    engine_->log().SetEcho(false);
    GameData saved = GameData::CreateDefaultData(kToday);
    // Volume 0 differs from the default of 1, which lets the tests see whether an import kept the
    // device's volume.
    saved.sfxVolume = 0;
    saved.hearts = 4;
    saved.secondsPlayed = 600;
    saved.levels[0].passed = true;
    saved.levels[0].stars = 3;
    saved.levels[1].unlocked = true;
    ASSERT_TRUE(GameDataManager::SaveData(*engine_, saved));
    // This text is not a save, so a backup replaced by an import cannot be confused with it.
    WriteFileText(backupPath(), "an earlier backup");
  }

  fs::path dir() const { return temp_.path(); }
  fs::path savePath() const { return dir() / "brick.data"; }
  fs::path backupPath() const { return dir() / "brick.data.bak"; }

  int Import(const std::string& path) { return ImportSave(*engine_, path, out_, errors_); }
  int Export() { return ExportSave(*engine_, out_, errors_); }

  /// The game's own document of a record: the catalogue with the given changes.
  static std::string Document(const std::function<void(GameData&)>& change) {
    GameData data = GameData::CreateDefaultData({2023, 12, 1, 0, 0, 0});
    data.hearts = 9;
    data.secondsPlayed = 7200;
    // The change runs after the fixed values are set, so a test can override hearts or clear the
    // levels.
    change(data);
    return ToCloudDocument(data);
  }

  testing_support::TempDir temp_;
  std::unique_ptr<engine::Engine> engine_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(SaveTransferTest, ImportBuildsTheRecordAsACloudLoadDoes) {
  // Levels out of catalogue order, foreign colours and light, and the cloud's own volume.
  const std::string document =
      R"({"sfxVolume":1.0,"hearts":12,"saveDate":"11/30/2023","secondsPlayed":99,"levels":[)"
      R"({"id":"b001","passed":true,"unlocked":true,"bgcolor":[1.0,1.0,1.0],"stars":5},)"
      R"({"id":"a002","passed":false,"unlocked":true,"globallight":0.01,"glowball":true}]})";
  WriteFileText(dir() / "import.json", document);
  // Taken before the import, because the import replaces this file and these bytes must turn up in
  // the backup.
  const Bytes old = ReadFileBytes(savePath());

  ASSERT_EQ(Import((dir() / "import.json").string()), 0) << errors_.str();

  // Starting from the default record states the rule: level order, colours and light come from the
  // catalogue, while the document supplies progress, hearts, date and seconds played.
  GameData expected = GameData::CreateDefaultData(kToday);
  expected.sfxVolume = 0;  // the device's
  expected.hearts = 12;
  expected.saveDate = "11/30/2023";
  expected.secondsPlayed = 99;
  for (LevelData& level : expected.levels) {
    // The comma operators put all three assignments under the one condition.
    if (level.id == "b001") level.passed = true, level.unlocked = true, level.stars = 5;
    if (level.id == "a002") level.unlocked = true;
  }
  EXPECT_EQ(GameDataManager::LoadData(*engine_), expected);
  EXPECT_EQ(ReadFileBytes(backupPath()), old);
  // The mask keeps just the permission bits, which must be exactly 0600: read and write for the
  // owner, nothing for others.
  EXPECT_EQ(fs::status(backupPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Any other name in the folder would be a working file that the import left behind.
  for (const auto& entry : fs::directory_iterator(dir())) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "brick.data" || name == "brick.data.bak" || name == "import.json") << name;
  }
}

TEST_F(SaveTransferTest, ImportWithoutASaveKeepsNoBackupAndTheDefaultVolume) {
  // With no save there is no device volume to keep and nothing to back up, so the volume must be
  // the default 1 and no backup may appear.
  fs::remove(savePath());
  fs::remove(backupPath());
  WriteFileText(dir() / "import.json", Document([](GameData&) {}));
  ASSERT_EQ(Import((dir() / "import.json").string()), 0) << errors_.str();
  EXPECT_EQ(GameDataManager::LoadData(*engine_).sfxVolume, 1);
  EXPECT_FALSE(fs::exists(backupPath()));
}

TEST_F(SaveTransferTest, RefusedImportChangesNothing) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // A function rather than a ready path, because the input has to be made after SetUp has
    // restored the folder, and some rows also alter the save or the backup.
    std::function<std::string()> input;  // makes the input and gives its path
    std::string reason;
  };
  const fs::path file = dir() / "import.json";
  auto document = [&](std::string text) {
    // Copying the captures is needed: the returned function runs later, when the parameter text no
    // longer exists.
    return [=] {
      WriteFileText(file, text);
      return file.string();
    };
  };
  // Hearts and date are valid here, so the level records are the only reason left for a refusal.
  auto levels = [&](std::string records) {
    return document(R"({"hearts":1,"saveDate":"3/7/2024","levels":[)" + records + "]}");
  };
  // Positions in the messages count from 0. With a001, a002, a001 the third record repeats the
  // first, so the error names levels[2] and points back to levels[0]. The device and the pipe must
  // be refused for their file type: reading /dev/zero never reaches an end, and a plain open of a
  // pipe waits for a writer that never comes.
  const Case cases[] = {
      {"empty object", document("{}"), "the document holds no level records"},
      {"no level records", document(Document([](GameData& d) { d.levels.clear(); })),
       "the document holds no level records"},
      {"level without id", levels(R"({"id":"a001"},{"passed":true})"), "levels[1] has no id"},
      {"empty id", levels(R"({"id":""})"), "levels[0] has no id"},
      {"id with a NUL", levels(R"({"id":"a001\u0000"})"), "levels[0].id holds a NUL character"},
      {"id outside the catalogue", levels(R"({"id":"a001"},{"id":"k001"})"),
       "levels[1].id \"k001\" is not a level of this game"},
      {"id beyond a pack", levels(R"({"id":"j999"})"),
       "levels[0].id \"j999\" is not a level of this game"},
      {"id of another spelling", levels(R"({"id":"A001"})"),
       "levels[0].id \"A001\" is not a level of this game"},
      {"duplicate ids", levels(R"({"id":"a001"},{"id":"a002"},{"id":"a001","passed":true})"),
       "levels[2].id \"a001\" is already given by levels[0]"},
      {"no date", document(R"({"levels":[{"id":"a001"}]})"),
       "saveDate \"\" is not a date such as 3/7/2024"},
      {"not a date", document(R"({"saveDate":"13/1/2024","levels":[{"id":"a001"}]})"),
       "saveDate \"13/1/2024\" is not a date such as 3/7/2024"},
      {"date with a NUL", document(R"({"saveDate":"3/7/2024\u0000","levels":[{"id":"a001"}]})"),
       "saveDate holds a NUL character"},
      {"not JSON", document("brick.data"), "the document is not valid JSON"},
      {"a save file instead",
       [&] {
         fs::copy_file(savePath(), file);
         return file.string();
       },
       "the document is not ASCII"},
      {"missing file", [&] { return (dir() / "nothing.json").string(); }, "No such file"},
      {"a folder",
       [&] {
         fs::create_directory(dir() / "folder");
         return (dir() / "folder").string();
       },
       "is not a regular file"},
      {"an endless device", [] { return "/dev/zero"s; }, "is not a regular file"},
      {"a pipe",
       [&] {
         ::mkfifo((dir() / "pipe").c_str(), 0600);
         return (dir() / "pipe").string();
       },
       "is not a regular file"},
      {"too large",
       [&] {
         // Spaces after a JSON document are valid, so the size alone is at fault here: the padding
         // already fills the limit of 4194304 bytes and the document comes on top.
         WriteFileText(file, Document([](GameData&) {}) + std::string(kMaxImportBytes, ' '));
         return file.string();
       },
       "more than 4194304"},
      {"the save is a link",
       [&] {
         fs::rename(savePath(), dir() / "kept");
         // The save can still be read through the link, so its contents are fine and the link
         // itself is the reason for the refusal.
         fs::create_symlink(dir() / "kept", savePath());
         return document(Document([](GameData&) {}))();
       },
       "symbolic link"},
      {"backup is a link",
       [&] {
         fs::remove(backupPath());
         // The link points to a name that does not exist. If the import wrote through it, the file
         // "elsewhere" would appear, which is checked below.
         fs::create_symlink(dir() / "elsewhere", backupPath());
         return document(Document([](GameData&) {}))();
       },
       "symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string input = c.input();
    // These snapshots come after the input is made, so changes made by the row itself are not
    // blamed on the import.
    const Bytes save = ReadFileBytes(savePath());
    const Bytes backup = ReadFileBytes(backupPath());
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(dir())) before.push_back(entry.path());
    errors_.str("");

    EXPECT_EQ(Import(input), 1);
    EXPECT_NE(errors_.str().find(c.reason), std::string::npos) << errors_.str();
    EXPECT_NE(errors_.str().find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(ReadFileBytes(savePath()), save);
    EXPECT_EQ(ReadFileBytes(backupPath()), backup);
    EXPECT_FALSE(fs::exists(dir() / "elsewhere"));
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(dir())) after.push_back(entry.path());
    EXPECT_EQ(after, before);

    std::error_code ignored;
    for (const char* name : {"import.json", "folder", "pipe", "kept"}) {
      // The error code overload does not throw for names that this row never made.
      fs::remove(dir() / name, ignored);
    }
    // A link left here would still stand in place of the save when SetUp writes the next one. The
    // test for a link does not follow it, so it works even though "kept" has just been removed.
    if (fs::is_symlink(savePath())) fs::remove(savePath());
    fs::remove(backupPath(), ignored);
  }
}

TEST_F(SaveTransferTest, ImportTwiceKeepsTheFirstImportAsBackup) {
  WriteFileText(dir() / "first.json", Document([](GameData& d) { d.hearts = 1; }));
  WriteFileText(dir() / "second.json", Document([](GameData& d) { d.hearts = 2; }));
  ASSERT_EQ(Import((dir() / "first.json").string()), 0) << errors_.str();
  // The second import must back up this imported save, not the one from SetUp, so the backup holds
  // one step of history.
  const Bytes first = ReadFileBytes(savePath());
  ASSERT_EQ(Import((dir() / "second.json").string()), 0) << errors_.str();
  EXPECT_EQ(ReadFileBytes(backupPath()), first);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 2);
}

TEST_F(SaveTransferTest, ExportChangesNothing) {
  const GameData saved = GameDataManager::LoadData(*engine_);
  ASSERT_EQ(Export(), 0);
  EXPECT_EQ(out_.str(), ToCloudDocument(saved) + "\n");

  // A damaged save is neither printed nor moved aside.
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Bytes whole = ReadFileBytes(savePath());
  // The last row keeps the first 40 bytes of a real save, so it begins correctly and fails only
  // because the rest is gone.
  for (const Case& c : {Case{"text", "not a save"}, Case{"empty", ""},
                        Case{"cut short", std::string(whole.begin(), whole.begin() + 40)}}) {
    SCOPED_TRACE(c.name);
    WriteFileText(savePath(), c.bytes);
    out_.str("");
    errors_.str("");
    EXPECT_EQ(Export(), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(errors_.str().find("cannot be read"), std::string::npos) << errors_.str();
    EXPECT_EQ(ReadFileBytes(savePath()), Bytes(c.bytes.begin(), c.bytes.end()));
    // Walking from the first entry to the end iterator counts the files, so a damaged save moved
    // to another name would be noticed.
    std::size_t files = std::distance(fs::directory_iterator(dir()), fs::directory_iterator());
    EXPECT_EQ(files, 2u);  // the save and the backup
  }

  // No save yet: the record a first start would make, and still no file.
  fs::remove(savePath());
  out_.str("");
  ASSERT_EQ(Export(), 0);
  EXPECT_EQ(out_.str(), ToCloudDocument(GameData::CreateDefaultData(kToday)) + "\n");
  EXPECT_FALSE(fs::exists(savePath()));
}

}  // namespace
}  // namespace brickfall
