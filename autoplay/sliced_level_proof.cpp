#include "autoplay/sliced_level_proof.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>

#include "autoplay/autoplayer.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/game_content.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

/// The message shown at the top of a scene is kept apart as well: it belongs to one engine.
class TopMessageSwap {
 public:
  explicit TopMessageSwap(engine::Ref<engine::GameObject>& kept) : kept_(kept) {
    std::swap(kept_, Utilities::messageTopCreated);
  }
  ~TopMessageSwap() { std::swap(kept_, Utilities::messageTopCreated); }

 private:
  engine::Ref<engine::GameObject>& kept_;
};

engine::Ref<engine::GameObject>& ProofTopMessage() {
  static engine::Ref<engine::GameObject> kept;
  return kept;
}

/// The systems of a headless run with the built-in player, in the order the program adds them,
/// without the cloud client: a proof talks to no server.
void AddProofSystems(engine::Engine& engine, std::uint32_t seed) {
  engine.AddSystem(std::make_unique<Autoplayer>(seed));
  AddPlaySystems(engine, Drawing::kOff);
  AddAdverts(engine, AdvertSource::kFill);
}

}  // namespace

SlicedLevelProof::SlicedLevelProof(OwnLevelPlay level, std::string dataFolder,
                                   std::string resourcesRoot, std::uint32_t seed,
                                   double limitSeconds, std::string catalogueId)
    : level_(std::move(level)),
      catalogueId_(std::move(catalogueId)),
      dataFolder_(std::move(dataFolder)),
      resourcesRoot_(std::move(resourcesRoot)),
      seed_(seed),
      limitSeconds_(limitSeconds) {}

SlicedLevelProof::~SlicedLevelProof() {
  if (!engine_) return;
  // The proof's scene goes with its own values in place.
  values_.Exchange();
  TopMessageSwap message(ProofTopMessage());
  engine_.reset();
  values_.Exchange();
}

void SlicedLevelProof::Start() {
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder_, ignored);
  engine_ = std::make_unique<engine::Engine>(engine::Device(dataFolder_), seed_);
  engine_->log().SetEcho(false);
  engine_->resources().SetRoot(resourcesRoot_);
  AddProofSystems(*engine_, seed_);
  if (art_) {
    RegisterGameContent(*engine_, *art_);
  } else {
    RegisterGameContent(*engine_);
  }
  // The proof's save, with its spare hearts: written when it is not that already (a save is
  // flushed to the disk, which takes a frame's time).
  GameData save = GameDataManager::LoadData(*engine_);
  if (save.hearts != kSpareHearts) {
    save = GameData::CreateDefaultData(engine_->device().Now());
    save.hearts = kSpareHearts;
    if (!GameDataManager::SaveData(*engine_, save)) {
      result_.outcome = LevelProofResult::Outcome::kFailed;
      result_.error = "The proof cannot keep its save in " + dataFolder_ + ".";
      return;
    }
  }
  if (catalogueId_.empty()) {
    SceneValues::ownLevel = level_;
    SceneValues::selectedLevelID = level_.key;
  } else {
    SceneValues::selectedLevelID = catalogueId_;
  }
  engine_->LoadSceneNow("LevelRoom");
}

void SlicedLevelProof::Step() {
  engine_->Frame(kFrameSeconds);
  ++frames_;
  result_.simulatedSeconds = double(frames_) * kFrameSeconds;
  result_.bricksBroken = SceneValues::brokenBricks;
  result_.totalBricks = SceneValues::totalBricks;
  result_.ballsLost =
      catalogueId_.empty() ? SceneValues::ballsLost : kSpareHearts - SceneValues::hearts;
  if (SceneValues::isLevelComplete || engine_->scene().Find("ui/level-complete")) {
    result_.outcome = LevelProofResult::Outcome::kFinished;
  } else if (SceneValues::gameOver > 0) {
    result_.outcome = LevelProofResult::Outcome::kNotFinished;
  } else if (result_.simulatedSeconds >= kBuildSeconds && SceneValues::totalBricks == 0) {
    result_.outcome = LevelProofResult::Outcome::kFailed;
    result_.error = "The level could not be built.";
  } else if (result_.simulatedSeconds + 1e-9 >= limitSeconds_) {
    result_.outcome = LevelProofResult::Outcome::kNotFinished;
  }
}

void SlicedLevelProof::Slice(double budgetSeconds) {
  if (result_.outcome != LevelProofResult::Outcome::kRunning) return;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  values_.Exchange();
  {
    TopMessageSwap message(ProofTopMessage());
    if (!engine_) {
      Start();
    } else {
      while (result_.outcome == LevelProofResult::Outcome::kRunning) {
        Step();
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
      }
    }
  }
  values_.Exchange();
}

}  // namespace brickfall
