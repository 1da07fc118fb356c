/*
 * Measures what it costs to store and read back a game record of full size, both as the save file
 * on disk and as the text document kept in the cloud. FullRecord supplies the same data to each
 * benchmark, outside the timed loop. The benchmarks that touch the disk work in a BenchFolder,
 * which gives them an engine with a directory of its own and removes it afterwards. Encoding and
 * decoding are also timed alone, so their share of a save or load can be told apart.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/atomic_file.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/save_file_codec.hpp"

namespace {

using brickfall::GameData;
using brickfall::LevelData;

/// A record the size of the full catalogue: ten packs, 274 levels, some of them played.
GameData FullRecord() {
  GameData data;
  data.sfxVolume = 1;
  data.hearts = 4;
  data.saveDate = "12/31/2024";
  data.secondsPlayed = 86399;
  for (int i = 0; i < 274; ++i) {
    char id[8];
    // A pack letter and a number from 1, with 28 levels to a pack: index 0 gives a001, 28 gives
    // b001 and the last, 273, gives j022.
    std::snprintf(id, sizeof id, "%c%03d", 'a' + i / 28, i % 28 + 1);
    float shade = float(i % 256);
    LevelData level(id, i < 100, i < 101, {shade, 255 - shade, 0.34f * float(i)},
                    {0.5f, shade / 3, 200}, 0.2f + float(i % 9) * 0.1f, i % 3 == 0);
    // The first 100 levels cycle through 0 to 5 stars; the rest have none.
    level.stars = i < 100 ? i % 6 : 0;
    data.levels.push_back(level);
  }
  return data;
}

/// An engine whose data directory is a fresh temporary folder.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brickfall-bench-XXXXXX");
    // mkdtemp fills in the X characters in place, so it needs a writable buffer; the folder must
    // exist before the engine is given its path.
    dir_ = mkdtemp(pattern.data());
    engine_ = std::make_unique<engine::Engine>(engine::Device(dir_));
    engine_->log().SetEcho(false);
  }
  ~BenchFolder() {
    // The engine goes first, so that it is not left running on a directory already removed.
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  engine::Engine& engine() { return *engine_; }

 private:
  std::string dir_;
  std::unique_ptr<engine::Engine> engine_;
};

void BM_SaveData(benchmark::State& state) {
  BenchFolder folder;
  const GameData data = FullRecord();
  for (auto _ : state)
    benchmark::DoNotOptimize(brickfall::GameDataManager::SaveData(folder.engine(), data));
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// The same save with the two flushes to the disk left out, to show what they cost.
void BM_SaveDataWithoutFlush(benchmark::State& state) {
  BenchFolder folder;
  const GameData data = FullRecord();
  const std::string path = brickfall::GameDataManager::SavePath(folder.engine());
  engine::AtomicFile::SystemCalls calls;
  // Only the flush is replaced, by one that reports success at once; encoding stays inside the
  // loop and is still part of the time.
  calls.fsync = [](int) { return 0; };
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        engine::AtomicFile::Write(path, brickfall::SaveFileCodec::Encode(data), nullptr, calls));
  }
}
BENCHMARK(BM_SaveDataWithoutFlush)->Unit(benchmark::kMicrosecond);

void BM_LoadData(benchmark::State& state) {
  BenchFolder folder;
  // Saved once before timing, so that each load has a file to read.
  brickfall::GameDataManager::SaveData(folder.engine(), FullRecord());
  for (auto _ : state)
    benchmark::DoNotOptimize(brickfall::GameDataManager::LoadData(folder.engine()));
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

void BM_EncodeSaveFile(benchmark::State& state) {
  const GameData data = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(brickfall::SaveFileCodec::Encode(data));
  // Encoded once more outside the loop, just to report the size.
  state.counters["bytes"] = double(brickfall::SaveFileCodec::Encode(data).size());
}
BENCHMARK(BM_EncodeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeSaveFile(benchmark::State& state) {
  const auto bytes = brickfall::SaveFileCodec::Encode(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(brickfall::SaveFileCodec::Decode(bytes, nullptr));
}
BENCHMARK(BM_DecodeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_WriteCloudDocument(benchmark::State& state) {
  const GameData data = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(brickfall::ToCloudDocument(data));
  state.counters["bytes"] = double(brickfall::ToCloudDocument(data).size());
}
BENCHMARK(BM_WriteCloudDocument)->Unit(benchmark::kMicrosecond);

void BM_ReadCloudDocument(benchmark::State& state) {
  const std::string text = brickfall::ToCloudDocument(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(brickfall::FromCloudDocument(text, nullptr));
}
BENCHMARK(BM_ReadCloudDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
