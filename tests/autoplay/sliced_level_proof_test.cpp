#include "autoplay/sliced_level_proof.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "art/game_art.hpp"
#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "level/level_file.hpp"
#include "level/level_tool.hpp"
#include "level/own_level_text.hpp"
#include "state/scene_values.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

/// A shipped level's picture, read as the maker reads an imported level, as an own level that
/// takes the shipped level's look.
OwnLevelPlay ShippedAsOwnLevel(const std::string& pack, const std::string& id) {
  std::string path =
      std::string(BRICKFALL_SOURCE_DIR) + "/assets/levels/" + pack + "/" + id + ".txt";
  auto file = engine::AtomicFile::Read(path, OwnLevelText::kMaxBytes);
  EXPECT_EQ(file.status, engine::AtomicFile::ReadStatus::kOk) << path;
  std::string error;
  std::optional<LevelDraft> draft =
      OwnLevelText::Read(std::string(file.bytes.begin(), file.bytes.end()), &error);
  EXPECT_TRUE(draft) << error;
  if (!draft) return {};
  draft->SetLook(id);
  OwnLevelPlay play;
  play.key = "my:" + id;
  play.name = draft->name();
  play.look = id;
  play.levelFile = WriteLevelFile(LevelTool::Records(draft->ToPicture()));
  return play;
}

std::string Resources() {
  const char* resources = std::getenv("BRICKFALL_RESOURCES");
  return resources ? resources : "";
}

TEST(SlicedLevelProofTest, SlicesGiveTheResultOfTheShippedLevelsProof) {
  // A bright level, and a dark one with its light and the corner bricks of an odd number.
  for (auto [pack, id] : {std::pair{"main", "a002"}, std::pair{"videogames", "c019"}}) {
    SCOPED_TRACE(id);
    SceneValues::RestoreStartValues();
    testing_support::TempDir data;
    const OwnLevelPlay own = ShippedAsOwnLevel(pack, id);

    // The shipped level as the level proof plays it (all at once), and the same picture made an
    // own level, proved a frame a slice.
    SlicedLevelProof shipped({}, data.path() + "/shipped", Resources(), 1,
                             LevelProver::kLimitSeconds, id);
    while (shipped.result().outcome == LevelProofResult::Outcome::kRunning) shipped.Slice(60);
    SlicedLevelProof sliced(own, data.path() + "/own", Resources());
    int slices = 0;
    // The values of the engine the test runs in stay its own meanwhile.
    SceneValues::hearts = 3;
    SceneValues::selectedLevelID = "b007";
    while (sliced.result().outcome == LevelProofResult::Outcome::kRunning) {
      sliced.Slice(0);
      ++slices;
      ASSERT_EQ(SceneValues::hearts, 3);
      ASSERT_EQ(SceneValues::selectedLevelID, "b007");
    }

    ASSERT_EQ(shipped.result().outcome, LevelProofResult::Outcome::kFinished);
    EXPECT_EQ(sliced.result().outcome, LevelProofResult::Outcome::kFinished);
    // The first slice sets the proof up; each one after it simulated one frame.
    EXPECT_EQ(slices, sliced.frames() + 1);
    EXPECT_EQ(sliced.frames(), shipped.frames());
    EXPECT_EQ(sliced.result().ballsLost, shipped.result().ballsLost);
    EXPECT_EQ(sliced.result().totalBricks, shipped.result().totalBricks);
    EXPECT_EQ(sliced.result().bricksBroken, sliced.result().totalBricks);

    // With the art of another engine, as the maker's proofs run, it plays the same.
    engine::Engine maker;
    RegisterGameArt(maker.resources());
    SlicedLevelProof sharing(own, data.path() + "/sharing", Resources());
    sharing.ShareArt(maker.resources());
    while (sharing.result().outcome == LevelProofResult::Outcome::kRunning) sharing.Slice(60);
    EXPECT_EQ(sharing.frames(), shipped.frames());
    std::printf("%s: finished in %.1f simulated seconds, %d balls lost\n", id,
                sliced.result().simulatedSeconds, sliced.result().ballsLost);
  }
  SceneValues::RestoreStartValues();
}

TEST(SlicedLevelProofTest, ALevelNotFinishedWithinTheLimitSaysSo) {
  SceneValues::RestoreStartValues();
  testing_support::TempDir data;
  OwnLevelPlay own = ShippedAsOwnLevel("main", "a002");
  SlicedLevelProof proof(own, data.path(), Resources(), 1, 20);
  while (proof.result().outcome == LevelProofResult::Outcome::kRunning) proof.Slice(1);
  EXPECT_EQ(proof.result().outcome, LevelProofResult::Outcome::kNotFinished);
  EXPECT_NEAR(proof.result().simulatedSeconds, 20, 1.0 / 60);
  EXPECT_LT(proof.result().bricksBroken, proof.result().totalBricks);

  own.levelFile = {1, 2, 3};
  SlicedLevelProof broken(own, data.path(), Resources());
  while (broken.result().outcome == LevelProofResult::Outcome::kRunning) broken.Slice(1);
  EXPECT_EQ(broken.result().outcome, LevelProofResult::Outcome::kFailed);
  SceneValues::RestoreStartValues();
}

}  // namespace
}  // namespace brickfall
