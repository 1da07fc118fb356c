/*
 * Tests how progress is saved and loaded, above all when the file or its folder is damaged, closed
 * to reading or not writable. Most tests build a SaveFolder, plant a state on disk, call
 * LoadData() or SaveData(), and then compare the returned record, the raw bytes on disk, the log
 * and SceneValues::saveNotices. The notices and other SceneValues are shared by the whole program,
 * so they are reset between cases. The last two tests load the main menu and check what the player
 * is told.
 */
#include "state/game_data_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/utilities.hpp"
#include "engine/core/atomic_file.hpp"
#include "scenes/game_content.hpp"
#include "state/save_file_codec.hpp"
#include "state/save_file_generated.h"
#include "state/scene_values.hpp"
#include "support/file_permission_guard.hpp"
#include "support/game_fixture.hpp"
#include "support/noted_storage.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fixed clock makes the date in a default record predictable: it is written as month/day/year
// without leading zeros, "3/7/2024".
const engine::LocalDateTime kToday{2024, 3, 7, 10, 30, 0};

// The values differ from those of a default record, and the levels are not in the order of their
// ids, so a load that fell back to defaults or sorted the levels would be noticed.
GameData SampleRecord() {
  GameData data;
  data.sfxVolume = 0;
  data.hearts = 7;
  data.saveDate = "3/7/2024";
  data.secondsPlayed = 3725;
  data.levels = {
      LevelData("b002", true, true, {12.5f, 0, 255}, {255, 128, 0.25f}, 0.34f, true),
      LevelData("a001", false, true, {1, 2, 3}, {4, 5, 6}, 1, false),
      LevelData("j150", false, false, {0, 0, 0}, {250, 250, 250}, 0.2f, true),
  };
  data.levels[0].stars = 5;
  data.levels[2].stars = 2;
  return data;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes TextBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

/// A fresh data directory and an engine whose device keeps its files there.
class SaveFolder {
 public:
  // Members are built in the order of their declaration, so temp_ exists before dir_ copies its
  // path. In reverse, the engine goes before the folder that it keeps its files in.
  SaveFolder() : dir_(temp_.path()) {
    // SceneValues outlive a single test, so the start values are restored both here and in the
    // destructor.
    SceneValues::RestoreStartValues();
    engine_ = std::make_unique<engine::Engine>(engine::Device(temp_.path()));
    engine_->device().SetClock([] { return kToday; });
    engine_->log().SetEcho(false);
    SceneValues::saveNotices.clear();
  }

  ~SaveFolder() { SceneValues::RestoreStartValues(); }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  engine::Engine& engine() { return *engine_; }
  /// A folder that takes no new file (as a full or read-only disk) makes every save fail before
  /// it touches the file; file permissions must bind (FilePermissionGuard).
  void BlockSaves() { fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec); }
  // Tests call this before they finish, since entries cannot be deleted from a folder without
  // write permission.
  void UnblockSaves() { fs::permissions(dir_, fs::perms::owner_all); }
  const fs::path& dir() const { return dir_; }
  fs::path savePath() const { return dir_ / "brick.data"; }

  /// Names of the files in the folder other than the save file.
  std::vector<std::string> OtherFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename() != "brick.data") names.push_back(entry.path().filename());
    }
    // A directory is listed in no fixed order, so the names are sorted to make two lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  int Errors() const {
    int count = 0;
    // The comparison adds 1 for a line of error level and 0 for any other.
    for (const auto& line : engine_->log().lines())
      count += line.level == engine::Log::Level::kError;
    return count;
  }

 private:
  testing_support::TempDir temp_;
  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

GameData DefaultRecord() {
  return GameData::CreateDefaultData(kToday);
}

TEST(GameDataManager, SavedRecordLoadsBackWithEveryField) {
  SaveFolder folder;
  GameData sample = SampleRecord();
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), sample));
  EXPECT_EQ(GameDataManager::LoadData(folder.engine()), sample);

  // A shorter record replaces a longer one whole.
  GameData shorter = sample;
  // Three levels shrink to one, so bytes left over from the longer file would spoil the load.
  shorter.levels.resize(1);
  shorter.hearts = 0;
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), shorter));
  EXPECT_EQ(GameDataManager::LoadData(folder.engine()), shorter);
  EXPECT_EQ(folder.Errors(), 0);
}

TEST(GameDataManager, FirstStartCreatesTheFileAndWarnsOnce) {
  SaveFolder folder;
  const std::string path = folder.savePath().string();
  const std::string warning = "Save file not found in " + path + ". Game save file created.";

  GameData first = GameDataManager::LoadData(folder.engine());
  EXPECT_EQ(first, DefaultRecord());
  EXPECT_EQ(first.hearts, 1);
  EXPECT_EQ(first.sfxVolume, 1);
  EXPECT_EQ(first.saveDate, "3/7/2024");
  EXPECT_TRUE(fs::is_regular_file(path));

  // The first load wrote the file, so the second finds it and logs nothing: one line stands for
  // both calls.
  EXPECT_EQ(GameDataManager::LoadData(folder.engine()), first);
  const auto& lines = folder.engine().log().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::Log::Level::kWarning);
  EXPECT_EQ(lines[0].text, warning);
  // A first start is no loss of progress, so the player gets no notice.
  EXPECT_TRUE(SceneValues::saveNotices.empty());
}

struct DamagedFile {
  std::string name;
  Bytes bytes;
};

/// A FlatBuffers buffer with one level record made by hand: `id` none leaves the id out; every
/// string keeps its bytes whole, NUL bytes included.
struct HandMadeRecord {
  std::optional<std::string> id = "a001";
  std::string date = "3/7/2024";
  float volume = 1;
  float light = 1;
};

Bytes HandMadeBuffer(const HandMadeRecord& made) {
  flatbuffers::FlatBufferBuilder builder;
  // FlatBuffers does not allow a string to be built while a table is open, so both strings are
  // made first. A string is made even when the id is left out; then no field points to it.
  auto id = builder.CreateString(made.id.value_or(""));
  auto date = builder.CreateString(made.date);
  save::Color color(1, 2, 3);
  auto start = builder.StartTable();
  // Filling the table field by field makes it possible to leave the id out. The fields not added
  // here, such as passed and stars, read as their schema defaults.
  if (made.id) builder.AddOffset(save::LevelRecord::VT_ID, id);
  builder.AddStruct(save::LevelRecord::VT_BGCOLOR, &color);
  builder.AddStruct(save::LevelRecord::VT_BCOLOR, &color);
  // AddElement() leaves out a value equal to its last argument, so a light of 1 is not stored,
  // while NaN is equal to nothing and is stored.
  builder.AddElement<float>(save::LevelRecord::VT_GLOBALLIGHT, made.light, 1);
  flatbuffers::Offset<save::LevelRecord> level(builder.EndTable(start));
  auto levels = builder.CreateVector(&level, 1);
  save::FinishProgressRecordBuffer(
      builder, save::CreateProgressRecord(builder, made.volume, 1, date, 0, levels));
  // The builder owns its memory and frees it on return, hence the copy.
  return Bytes(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}

// Gives one case for each way a file can be wrong. For a valid file of n bytes that is n lengths
// from 0 to n - 1, n files with one flipped bit, and 12 made by hand, so 2n + 12 in all. Where the
// content itself should be refused, Seal() is applied after the change, or the checksum would
// already give the damage away.
std::vector<DamagedFile> DamagedFiles() {
  const Bytes valid = SaveFileCodec::Encode(SampleRecord());
  // The last 4 bytes are dropped so that Seal() can be applied to the changed buffer again.
  const Bytes buffer(valid.begin(), valid.end() - 4);
  std::vector<DamagedFile> files;
  files.push_back({"empty", {}});
  for (std::size_t length = 1; length < valid.size(); ++length) {
    files.push_back(
        {"cut at " + std::to_string(length), Bytes(valid.begin(), valid.begin() + length)});
  }
  for (std::size_t at = 0; at < valid.size(); ++at) {
    Bytes flipped = valid;
    // Every byte is hit once, with the bit moving along: byte 0 has bit 0 flipped, byte 10 has bit
    // 2.
    flipped[at] ^= std::uint8_t(1u << (at % 8));
    files.push_back({"bit flipped at " + std::to_string(at), flipped});
  }
  {
    // A level list that claims two billion records, with a checksum that matches.
    Bytes huge = buffer;
    const auto* levels = save::GetProgressRecord(huge.data())->levels();
    // A FlatBuffers vector begins with its 32-bit length, so the address of the vector is where
    // the count is overwritten. The records behind it stay as they were.
    std::size_t at = reinterpret_cast<const std::uint8_t*>(levels) - huge.data();
    std::uint32_t count = 0x7FFFFFFF;
    std::memcpy(huge.data() + at, &count, sizeof count);
    files.push_back({"huge declared length", SaveFileCodec::Seal(huge)});
  }
  {
    Bytes other = buffer;
    // Bytes 4 to 7 of a FlatBuffers buffer hold its file identifier, after the 4 bytes of the root
    // offset.
    std::memcpy(other.data() + 4, "XXXX", 4);
    files.push_back({"wrong identifier", SaveFileCodec::Seal(other)});
  }
  using namespace std::string_literals;
  // The s suffix keeps the full length of a literal: "a00\0"s has 4 bytes, where a plain C string
  // would end before the NUL and the case would test another id.
  const std::pair<const char*, HandMadeRecord> handMade[] = {
      {"level without id", {.id = std::nullopt}},
      {"level with empty id", {.id = ""}},
      {"level id with a NUL byte", {.id = "a00\0"s}},
      {"level id of a NUL byte only", {.id = "\0"s}},
      {"save date with a NUL byte", {.date = "3/7/2024\0junk"s}},
      {"volume not a number", {.volume = std::nanf("")}},
      {"infinite volume", {.volume = HUGE_VALF}},
      {"light not a number", {.light = std::nanf("")}},
  };
  for (const auto& [name, made] : handMade) {
    files.push_back({name, SaveFileCodec::Seal(HandMadeBuffer(made))});
  }
  files.push_back({"text file", TextBytes("sfxVolume=1\nhearts=3\n")});
  files.push_back({"cloud document", TextBytes("{\"sfxVolume\":1.0,\"hearts\":1}")});
  return files;
}

TEST(GameDataManager, DamagedFileIsKeptAsideAndReplaced) {
  // The whole name must match, so a name with a counter after the Z fails here; nothing else in
  // the fresh folder calls for one.
  const std::regex asideName(R"(brick\.data\.corrupt-\d{8}T\d{6}Z)");
  for (const DamagedFile& damaged : DamagedFiles()) {
    SCOPED_TRACE(damaged.name);
    SaveFolder folder;
    WriteBytes(folder.savePath(), damaged.bytes);

    EXPECT_EQ(GameDataManager::LoadData(folder.engine()), DefaultRecord());

    std::vector<std::string> others = folder.OtherFiles();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_TRUE(std::regex_match(others[0], asideName)) << others[0];
    // The file kept aside must be the damaged one byte for byte, so that nothing in it is lost.
    EXPECT_EQ(ReadBytes(folder.dir() / others[0]), damaged.bytes);
    // The new file is decoded from disk instead of loaded through the manager, which could answer
    // from memory.
    EXPECT_EQ(SaveFileCodec::Decode(ReadBytes(folder.savePath()), nullptr), DefaultRecord());
    EXPECT_GE(folder.Errors(), 1);
    EXPECT_TRUE(folder.engine().log().Contains("Save file " + folder.savePath().string() +
                                               " could not be read"));
    EXPECT_EQ(SceneValues::saveNotices, std::vector{SaveNotice::kDamagedFileReplaced});
    SceneValues::saveNotices.clear();
  }
}

TEST(GameDataManager, ASaveDamagedWhileTheGameRunsIsReplacedByWhatTheGameHolds) {
  // The game holds 20 passed levels; the file is cut short, or replaced by a folder, behind its
  // back. The next save keeps the damaged file aside and writes what the game holds, not a
  // blank record.
  const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
      {"cut to 8,000 bytes", [](const fs::path& path) { fs::resize_file(path, 8000); }},
      {"replaced by a folder",
       [](const fs::path& path) {
         fs::remove(path);
         fs::create_directory(path);
       }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    SaveFolder folder;
    GameData progress = DefaultRecord();
    for (int i = 0; i < 20; ++i) progress.levels[std::size_t(i)].passed = true;
    progress.hearts = 4;
    ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), progress));
    // This puts the saved progress into the running game's state, which is what the later load has
    // to fall back on.
    SceneValues::LoadGameDataValues(folder.engine());
    // The new play time is not in the file yet, so finding 600 there afterwards proves that the
    // last save was written.
    SceneValues::secondsPlayed = 600;

    damage(folder.savePath());
    // The file is already damaged at this point, so a default record returned here would wipe the
    // 20 levels with the save below.
    GameData record = GameDataManager::LoadData(folder.engine());  // a read-modify-write
    record.secondsPlayed = SceneValues::secondsPlayed;
    ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), record));

    std::optional<GameData> saved = SaveFileCodec::Decode(ReadBytes(folder.savePath()), nullptr);
    ASSERT_TRUE(saved);
    // Levels 0 to 19 were passed, so 19 and 20 are the two sides of the border.
    EXPECT_TRUE(saved->levels[19].passed);
    EXPECT_FALSE(saved->levels[20].passed);
    EXPECT_EQ(saved->hearts, 4);
    EXPECT_EQ(saved->secondsPlayed, 600);
    ASSERT_EQ(folder.OtherFiles().size(), 1u);  // the damaged file, kept aside
    EXPECT_EQ(SceneValues::saveNotices, std::vector{SaveNotice::kDamagedFileRewritten});
  }
}

TEST(GameDataManager, OversizedFileIsKeptAsideUnread) {
  SaveFolder folder;
  WriteBytes(folder.savePath(), SaveFileCodec::Encode(SampleRecord()));
  // The valid save is stretched with zeros to 64 MiB, or 67,108,864 bytes.
  fs::resize_file(folder.savePath(), 64u << 20);

  EXPECT_EQ(GameDataManager::LoadData(folder.engine()), DefaultRecord());
  ASSERT_EQ(folder.OtherFiles().size(), 1u);
  // The size shows that the file was put aside whole, not cut to some limit.
  EXPECT_EQ(fs::file_size(folder.dir() / folder.OtherFiles()[0]), 64u << 20);
  EXPECT_EQ(SceneValues::saveNotices, std::vector{SaveNotice::kDamagedFileReplaced});
  SceneValues::saveNotices.clear();
}

TEST(GameDataManager, DamagedFileNeverReplacesOneKeptEarlier) {
  SaveFolder folder;
  // Take the names of this second and the next, so the one chosen must carry a counter.
  std::vector<std::string> taken;
  // Two names are planted because the clock may move on to the next second before LoadData() picks
  // its own.
  for (std::time_t t = std::time(nullptr); taken.size() < 2; ++t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    taken.push_back(std::string("brick.data.corrupt-") + stamp);
    WriteBytes(folder.dir() / taken.back(), TextBytes("earlier"));
  }
  WriteBytes(folder.savePath(), TextBytes("damaged"));

  GameDataManager::LoadData(folder.engine());

  std::vector<std::string> others = folder.OtherFiles();
  // Two planted files and the newly kept one.
  ASSERT_EQ(others.size(), 3u);
  for (const std::string& name : taken)
    EXPECT_EQ(ReadBytes(folder.dir() / name), TextBytes("earlier"));
  // Finds the one name that was not planted; either of the two seconds may be in it.
  auto added = std::find_if(others.begin(), others.end(), [&](const std::string& name) {
    return std::find(taken.begin(), taken.end(), name) == taken.end();
  });
  ASSERT_NE(added, others.end());
  EXPECT_TRUE(std::regex_match(*added, std::regex(R"(brick\.data\.corrupt-\d{8}T\d{6}Z-1)")))
      << *added;
  EXPECT_EQ(ReadBytes(folder.dir() / *added), TextBytes("damaged"));
}

TEST(GameDataManager, SaveLeavesNoTemporaryFile) {
  SaveFolder folder;
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), DefaultRecord()));
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), SampleRecord()));
  EXPECT_TRUE(folder.OtherFiles().empty());
  // The second save went over the first, so the later record is the one that must come back.
  EXPECT_EQ(GameDataManager::LoadData(folder.engine()), SampleRecord());
}

TEST(GameDataManager, FailedSaveKeepsTheOldFile) {
  // Permission bits do not hold back a process with root rights, so without this guard the blocked
  // folder could still take the save.
  testing_support::FilePermissionGuard permissions;
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  SaveFolder folder;
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), SampleRecord()));
  const Bytes old = ReadBytes(folder.savePath());
  // A folder that takes no new file makes the save fail before it touches the old one.
  fs::permissions(folder.dir(), fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_FALSE(GameDataManager::SaveData(folder.engine(), DefaultRecord()));
  fs::permissions(folder.dir(), fs::perms::owner_all);
  // Comparing raw bytes also rules out that the old record was merely written again in another
  // form.
  EXPECT_EQ(ReadBytes(folder.savePath()), old);
  EXPECT_TRUE(folder.OtherFiles().empty());
  EXPECT_EQ(folder.Errors(), 1);
  EXPECT_TRUE(
      folder.engine().log().Contains("Could not save progress to " + folder.savePath().string()));
}

TEST(GameDataManager, StorageHearsOfEverySaveThatWasWrittenAndOfNoOther) {
  // A browser copies its data folder to IndexedDB after each save it is told of.
  SaveFolder folder;
  std::vector<std::string> written;
  folder.engine().SetStorage(std::make_unique<testing_support::NotedStorage>(written));
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), SampleRecord()));
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), DefaultRecord()));
  // Both saves go to the same path, so it appears twice: the storage is told for each save, not
  // for each file.
  EXPECT_EQ(written, std::vector<std::string>(2, folder.savePath().string()));

  // A folder where the save should be cannot be replaced.
  fs::remove(folder.savePath());
  fs::create_directory(folder.savePath());
  // SaveData() is called directly here, without the LoadData() that comes first in the test where
  // a folder takes the place of the save.
  EXPECT_FALSE(GameDataManager::SaveData(folder.engine(), SampleRecord()));
  EXPECT_EQ(written.size(), 2u);
}

TEST(GameDataManager, FileThatMayNotBeOpenedIsLeftAsItIs) {
  testing_support::FilePermissionGuard permissions;
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  struct Case {
    const char* name;
    std::function<void(const SaveFolder&)> plant;
  };
  const Bytes sample = SaveFileCodec::Encode(SampleRecord());
  const Case cases[] = {
      {"no permission to read",
       [&](const SaveFolder& f) {
         WriteBytes(f.savePath(), sample);
         // Write permission alone remains, so the file exists and is a regular file but cannot be
         // read.
         fs::permissions(f.savePath(), fs::perms::owner_write);
       }},
      {"a link to a save elsewhere",
       [&](const SaveFolder& f) {
         WriteBytes(f.dir() / "elsewhere", sample);
         fs::create_symlink(f.dir() / "elsewhere", f.savePath());
       }},
      {"a link to nothing",
       [&](const SaveFolder& f) { fs::create_symlink(f.dir() / "nothing", f.savePath()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFolder folder;
    c.plant(folder);
    // symlink_status() describes the link itself. Following it would report the target, or nothing
    // for the link that leads nowhere.
    const auto before = fs::symlink_status(folder.savePath());
    // Taken after the planting, so the file "elsewhere" is part of the expected list in the case
    // that has one.
    const std::vector<std::string> others = folder.OtherFiles();

    // The planted save is valid, so getting the default record shows that it was not read, neither
    // past its permissions nor through the link.
    EXPECT_EQ(GameDataManager::LoadData(folder.engine()), DefaultRecord());
    EXPECT_EQ(SceneValues::saveNotices, std::vector{SaveNotice::kUnreadableFileKept});
    EXPECT_TRUE(folder.engine().log().Contains("Save file " + folder.savePath().string() +
                                               " cannot be opened"));
    // Nothing is saved over it, and nothing is moved.
    EXPECT_FALSE(GameDataManager::SaveData(folder.engine(), DefaultRecord()));
    EXPECT_EQ(fs::symlink_status(folder.savePath()).type(), before.type());
    EXPECT_EQ(folder.OtherFiles(), others);
    if (fs::exists(folder.dir() / "elsewhere")) {
      // A save that followed the link would have changed this file.
      EXPECT_EQ(ReadBytes(folder.dir() / "elsewhere"), sample);
    }
    if (before.type() == fs::file_type::regular) {
      // The test itself needs the right to read before it can compare the content.
      fs::permissions(folder.savePath(), fs::perms::owner_all);
      EXPECT_EQ(ReadBytes(folder.savePath()), sample);
    }
    SceneValues::saveNotices.clear();
  }
}

TEST(GameDataManager, FailedSaveIsKeptInMemoryToldAndWrittenAtTheNextSave) {
  testing_support::FilePermissionGuard permissions;
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  SaveFolder folder;
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), SampleRecord()));
  const Bytes old = ReadBytes(folder.savePath());
  folder.BlockSaves();
  GameData changed = SampleRecord();
  changed.levels[1].passed = true;
  EXPECT_FALSE(GameDataManager::SaveData(folder.engine(), changed));
  // The file still holds the older record, so this answer can only come from what was kept in
  // memory.
  GameData again = GameDataManager::LoadData(folder.engine());
  EXPECT_EQ(again, changed) << "the record that could not be written, not the older file";
  again.hearts = 2;
  EXPECT_FALSE(GameDataManager::SaveData(folder.engine(), again));
  // Two saves have failed by now, but the list holds a single notice.
  EXPECT_EQ(SceneValues::saveNotices, std::vector<SaveNotice>{SaveNotice::kSaveFailed})
      << "told once while it waits";
  EXPECT_EQ(ReadBytes(folder.savePath()), old);

  folder.UnblockSaves();
  // Loading before the change carries the waiting record along, so the next successful save
  // includes it.
  GameData later = GameDataManager::LoadData(folder.engine());
  later.sfxVolume = 1;
  ASSERT_TRUE(GameDataManager::SaveData(folder.engine(), later));
  EXPECT_FALSE(SceneValues::unsavedProgress);
  GameData stored = GameDataManager::LoadData(folder.engine());
  // Each of these three values comes from another step: the passed level from the first failed
  // save, the 2 hearts from the second, and the volume from the save that worked.
  EXPECT_TRUE(stored.levels[1].passed);
  EXPECT_EQ(stored.hearts, 2);
  EXPECT_EQ(stored.sfxVolume, 1);
}

TEST(GameDataManager, NoCreationLineWhenTheFirstSaveFails) {
  testing_support::FilePermissionGuard permissions;
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  SaveFolder folder;
  folder.BlockSaves();
  // With neither a file nor a way to write one, the game still gets a record to start with.
  EXPECT_EQ(GameDataManager::LoadData(folder.engine()), DefaultRecord());
  EXPECT_FALSE(folder.engine().log().Contains("Game save file created."));
  EXPECT_EQ(SceneValues::saveNotices, std::vector<SaveNotice>{SaveNotice::kSaveFailed});
  folder.UnblockSaves();
  // The folder takes files again, and the save that could not be made at the start now succeeds.
  EXPECT_TRUE(
      GameDataManager::SaveData(folder.engine(), GameDataManager::LoadData(folder.engine())));
  EXPECT_TRUE(fs::is_regular_file(folder.savePath()));
}

class DamagedSaveAtStartTest : public testing_support::GameFixture {};

TEST_F(DamagedSaveAtStartTest, PlayerIsToldOnceTheMenuIsUp) {
  AddSystems();
  RegisterContent();
  // The damaged file must be there before the menu loads, since the menu's start reads it.
  WriteBytes(dataDir_.File("brick.data"), TextBytes("not a save"));
  ASSERT_TRUE(engine_->LoadSceneNow("MainMenu"));
  // Loading the scene shows no message by itself; it appears with the first frame.
  EXPECT_FALSE(Utilities::messageTopCreated.Get());

  Frames(1);
  EXPECT_EQ(ShownTopMessage(), "Your saved progress could not be read. A new save was started.");
  // The menu's start saved the new record with the catalogue merged in.
  EXPECT_EQ(GameDataManager::LoadData(*engine_).levels, LevelData::CreateDefaultLevelsData());
  // Showing a notice takes it off the list, so it is not shown again.
  EXPECT_TRUE(SceneValues::saveNotices.empty());
}

TEST_F(DamagedSaveAtStartTest, SaveThatMayNotBeOpenedIsToldAndLeftAlone) {
  AddSystems();
  RegisterContent();
  const fs::path save = dataDir_.File("brick.data");
  const fs::path elsewhere = dataDir_.File("elsewhere");
  WriteBytes(elsewhere, SaveFileCodec::Encode(SampleRecord()));
  // The link leads to a valid save, which makes a wrong read or a write through it visible in the
  // checks below.
  fs::create_symlink(elsewhere, save);
  ASSERT_TRUE(engine_->LoadSceneNow("MainMenu"));

  Frames(1);
  // Saves fail here too, so this also checks that the notice for a failed save does not take the
  // place of the one that names the cause.
  EXPECT_EQ(ShownTopMessage(), SaveNoticeMessage(SaveNotice::kUnreadableFileKept))
      << "not the disk-space notice: the saves that fail here are already explained";
  // The menu's catalogue merge saved nothing over it or through it.
  EXPECT_TRUE(fs::is_symlink(save));
  // The target must keep its bytes: replacing the link and writing through it are different
  // mistakes, and each has its own check.
  EXPECT_EQ(ReadBytes(elsewhere), SaveFileCodec::Encode(SampleRecord()));
}

}  // namespace
}  // namespace brickfall
