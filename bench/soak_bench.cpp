// Soak: one process plays level after level the way a player moving on does, with drawing on:
// each level is built, its bricks are broken (drops, particles and sounds), the level-complete
// window opens and its "Next level" button loads the next level. After a first pass through the
// whole catalogue has warmed every cache, memory must stay flat: the counters give the resident
// memory after the first and the second pass, and the growth between them.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "playfield/brick.hpp"
#include "scenes/game_content.hpp"
#include "state/game_data_manager.hpp"
#include "state/level_data.hpp"
#include "state/scene_values.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;
// Most frames a stage may take before the soak gives up on the level: 20 s of play.
constexpr int kStageFrames = 1200;
// Frames the level-complete window is up before the player presses "Next level": 1.5 s.
constexpr int kWindowFrames = 90;

/// Resident memory of this process, in bytes.
double ResidentBytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE));
}

/// Runs frames until `done` holds, at most kStageFrames; gives the frames run.
template <typename Done>
int FramesUntil(engine::Engine& engine, Done done) {
  int frames = 0;
  while (!done() && frames < kStageFrames) {
    engine.Frame(kFrame);
    ++frames;
  }
  return frames;
}

struct Soak {
  Soak() {
    std::filesystem::remove_all(dataDir);
    engine.log().SetEcho(false);
    engine.resources().SetRoot(BRICKFALL_RESOURCES_DIR);
    brickfall::SceneValues::RestoreStartValues();
    // Every level open and hearts to spare, as a player far into the game has them.
    brickfall::GameData data = brickfall::GameDataManager::LoadData(engine);
    for (brickfall::LevelData& level : data.levels) level.unlocked = true;
    data.hearts = 99;
    brickfall::GameDataManager::SaveData(engine, data);
    brickfall::AddGameSystems(engine);
    brickfall::RegisterGameContent(engine);
    brickfall::SceneValues::selectedLevelID = data.levels.front().id;
    engine.LoadSceneNow("LevelRoom");
  }
  ~Soak() { std::filesystem::remove_all(dataDir); }

  /// Plays the level on screen to its end and presses "Next level"; false when a stage stalled.
  bool PlayLevel() {
    const std::string id = brickfall::SceneValues::selectedLevelID.value_or("");
    // Built: the brick count stops growing for a quarter of a second.
    int last = -1;
    int still = 0;
    FramesUntil(engine, [&] {
      int now = brickfall::SceneValues::totalBricks;
      still = now == last && now > 0 ? still + 1 : 0;
      last = now;
      return still >= 15;
    });
    for (engine::GameObject* brick : engine.scene().FindAllWithTag("NormalBrick")) {
      if (auto* behaviour = brick->GetComponent<brickfall::Brick>()) behaviour->BreakBrick();
    }
    FramesUntil(engine, [n = 0]() mutable { return ++n > 60; });  // the drops fall
    brickfall::SceneValues::isLevelComplete = true;
    engine.scene().Instantiate(engine.resources().Template("ui/level-complete"));
    // The player presses "Next level" once the window has slid in and counted the stars.
    engine::Button* next = nullptr;
    FramesUntil(engine, [&, shown = 0]() mutable {
      engine::GameObject* button = engine.scene().Find("next-level-btn");
      next = button ? button->GetComponent<engine::Button>() : nullptr;
      shown = next ? shown + 1 : 0;
      return next && next->interactable && shown > kWindowFrames;
    });
    if (!next) return false;
    next->Click();
    FramesUntil(engine, [&] {
      return brickfall::SceneValues::selectedLevelID != id &&
             engine.scene().Find("ui/level-complete") == nullptr &&
             !brickfall::SceneValues::isLevelComplete;
    });
    ++levelsPlayed;
    return brickfall::SceneValues::selectedLevelID != id;
  }

  /// Plays every level of the catalogue from the first; gives the levels played.
  int Pass() {
    brickfall::SceneValues::selectedLevelID = catalogue.front().id;
    engine.LoadScene("LevelRoom");
    engine.Frame(kFrame);
    int played = 0;
    for (std::size_t i = 0; i + 1 < catalogue.size(); ++i) {
      if (!PlayLevel()) {
        std::fprintf(stderr, "soak: level %s did not reach the next level\n",
                     brickfall::SceneValues::selectedLevelID.value_or("?").c_str());
        break;
      }
      ++played;
    }
    return played;
  }

  const std::string dataDir = "/tmp/brickfall-soak-bench";
  engine::Engine engine{engine::Device(dataDir), 5};
  const std::vector<brickfall::LevelData> catalogue =
      brickfall::LevelData::CreateDefaultLevelsData();
  int levelsPlayed = 0;
};

void BM_SoakNextLevelThroughTheCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    Soak soak;
    const double start = ResidentBytes();
    const int first = soak.Pass();
    const double afterFirst = ResidentBytes();
    const int second = soak.Pass();
    const double afterSecond = ResidentBytes();
    state.counters["levels_per_pass"] = double(std::min(first, second));
    state.counters["rss_start_MiB"] = start / (1 << 20);
    state.counters["rss_pass1_MiB"] = afterFirst / (1 << 20);
    state.counters["rss_pass2_MiB"] = afterSecond / (1 << 20);
    state.counters["growth_pass2_KiB"] = (afterSecond - afterFirst) / 1024;
    if (first + 1 < int(soak.catalogue.size()) || second != first) {
      state.SkipWithError("a level did not reach its next-level button");
    }
  }
}
BENCHMARK(BM_SoakNextLevelThroughTheCatalogue)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
