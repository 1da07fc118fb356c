/*
 * Plays the level maker as a user would, with pointer and key events fed to a running engine, and
 * checks the draft, the status line and the files it leaves. Open prepares the scene values and
 * loads the scene, and the other helpers turn cells and keys into input and let frames pass. Edits
 * change the draft at once, while saving waits for a delay, so tests that look at the disk let
 * that time go by first. The proof that a level can be finished belongs to its content and is
 * followed through checking, renaming, editing and sharing.
 */
#include "maker/level_maker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/autoplay_level_prover.hpp"
#include "common/buttons_clicks.hpp"
#include "engine/core/atomic_file.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text_field.hpp"
#include "level/field_layout.hpp"
#include "level/own_level_text.hpp"
#include "maker/maker_texts.hpp"
#include "maker/own_levels.hpp"
#include "maker/text_prompt.hpp"
#include "playfield/ball.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

namespace texts = maker_texts;

/// The maker scene on a fresh data folder, with the program's level prover.
class LevelMakerTest : public testing_support::GameFixture {
 protected:
  // An empty id opens a new level. Call this inside a test before any other helper; a failed
  // ASSERT here ends just this function and not the test.
  void Open(const std::string& id = "") {
    AddSystems();
    engine_->AddSystem(std::make_unique<AutoplayLevelProver>(*engine_));
    RegisterContent();
    OwnLevelPlay open;
    open.key = std::string(OwnLevels::kKeyPrefix) + id;
    // These values must be set before the scene loads, as they tell the maker which level to open.
    SceneValues::ownLevel = open;
    SceneValues::selectedLevelID = open.key;
    engine_->LoadSceneNow(LevelMaker::kSceneName);
    Frames(2);
    ASSERT_NE(maker(), nullptr);
  }

  // The maker is looked up each time, because a scene change replaces the object and a pointer
  // kept from before would dangle. It gives null while another scene is open.
  LevelMaker* maker() {
    engine::GameObject* object = engine_->scene().Find("level-maker");
    return object ? object->GetComponent<LevelMaker>() : nullptr;
  }
  engine::Input& input() { return *engine_->GetSystem<engine::Input>(); }

  // The press and the release each get a frame of their own, so the same key pressed three times
  // in a row counts as three presses.
  void Key(const std::string& key) {
    input().Feed(engine::InputEvent::KeyDown(key));
    Frames(1);
    input().Feed(engine::InputEvent::KeyUp(key));
    Frames(1);
  }
  /// The screen point of the centre of cell (`row`, `column`) of an 18-column grid.
  engine::Vec2 CellPoint(int row, int column) {
    engine::Vec2 world = FieldLayout::CellCentre(float(row), float(column), 18);
    engine::Vec3 screen =
        engine::Camera::Main(engine_->scene())->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
  }
  // The list must hold at least one cell. Cells between the listed ones get no pointer event, and
  // a list of one cell acts as a click.
  void Drag(std::vector<std::pair<int, int>> cells) {
    input().Feed(engine::InputEvent::PointerMove(CellPoint(cells[0].first, cells[0].second)));
    input().Feed(engine::InputEvent::PointerDown(CellPoint(cells[0].first, cells[0].second)));
    Frames(1);
    for (auto [row, column] : cells) {
      input().Feed(engine::InputEvent::PointerMove(CellPoint(row, column)));
      Frames(1);
    }
    input().Feed(engine::InputEvent::PointerUp(CellPoint(cells.back().first, cells.back().second)));
    Frames(1);
  }
  std::string Status() {
    return maker()->statusLabel.Get() ? maker()->statusLabel.Get()->text : "<none>";
  }
  // The proof runs over many frames. The limit of 20000 keeps a proof that doesn't end from
  // hanging the test. A true result only says that there is a proof, so the caller still has to
  // look at its outcome.
  bool ProveToTheEnd() {
    maker()->Check();
    for (int frame = 0; frame < 20000 && maker()->proving(); ++frame) Frames(1);
    return maker()->proof().has_value();
  }
};

TEST_F(LevelMakerTest, APointerDragPaintsEveryCellOnTheWayAsOneStep) {
  Open();
  maker()->SelectColor(5);
  // A quick drag that skips cells: from column 2 to 9 in two moves.
  Drag({{4, 2}, {4, 6}, {4, 9}});
  // Columns 3 to 5, 7 and 8 got no event of their own, so the maker has to join the points by a
  // line. Columns 2 to 9 make the eight bricks counted below, and one Undo removes them all.
  for (int column = 2; column <= 9; ++column) {
    EXPECT_EQ(maker()->draft().cell(4, column).kind, DraftCell::Kind::kBrick) << column;
    EXPECT_EQ(maker()->draft().cell(4, column).color, 5);
  }
  EXPECT_EQ(maker()->draft().BreakableBricks(), 8);
  maker()->Undo();
  EXPECT_EQ(maker()->draft().BreakableBricks(), 0);
}

TEST_F(LevelMakerTest, TheKeysMoveACursorAndReachEveryTool) {
  Open();
  // The cursor starts in the middle of the top row.
  Key("2");
  Key("Space");
  // Digit keys count from 1, so "2" has just painted colour 1 at (0, 9). From here the cursor goes
  // to (0, 10) for the block and down to (1, 10) for the circle.
  Key("Right");
  Key("B");
  Key("Return");
  Key("Down");
  Key("O");
  Key("Space");
  // Three steps left and one up lead from (1, 10) to (0, 7).
  Key("Left");
  Key("Left");
  Key("Left");
  Key("Up");
  // This key moves on from colour 1 to 2 and also puts the brick tool back in place of the circle,
  // so Space paints a brick.
  Key("]");
  Key("Space");
  Key("C");
  Key("Space");
  // These three keys act at the cursor without Space: the row starts to slide to the right, its
  // speed goes up to 1.5, and the light is placed at (0, 7).
  Key("R");
  Key("=");
  Key("L");
  const LevelDraft& draft = maker()->draft();
  EXPECT_EQ(draft.cell(0, 9).kind, DraftCell::Kind::kBrick);
  EXPECT_EQ(draft.cell(0, 9).color, 1);
  EXPECT_EQ(draft.cell(0, 10).kind, DraftCell::Kind::kUnbreakable);
  EXPECT_EQ(draft.cell(1, 10).kind, DraftCell::Kind::kCircle);
  EXPECT_EQ(draft.cell(0, 7).color, 2);
  EXPECT_TRUE(draft.cell(0, 7).capsule);
  ASSERT_TRUE(draft.movingRow(0));
  EXPECT_TRUE(draft.movingRow(0)->right);
  EXPECT_FLOAT_EQ(draft.movingRow(0)->speed, 1.5f);
  ASSERT_TRUE(draft.light());
  EXPECT_EQ(*draft.light(), std::make_pair(0.0f, 7.0f));
  Key("Z");
  EXPECT_FALSE(maker()->draft().light());
  Key("Y");
  EXPECT_TRUE(maker()->draft().light());
  Key("E");
  Key("F");  // fills the cell and its neighbours that hold the same: the one brick
  EXPECT_EQ(maker()->draft().cell(0, 7).kind, DraftCell::Kind::kEmpty);
}

TEST_F(LevelMakerTest, OnlyAProvedLevelIsSharedAndAChangeClearsTheProof) {
  Open();
  // Nothing to break yet: neither check nor share.
  maker()->Check();
  // The check is refused before a proof starts, and the reason is the draft's own sentence about
  // the missing brick.
  Frames(1);
  EXPECT_FALSE(maker()->proving());
  EXPECT_EQ(Status(), "Add a brick to break.");
  maker()->SelectColor(0);
  Drag({{2, 6}, {2, 11}});
  maker()->Share();
  Frames(1);
  EXPECT_EQ(Status(), texts::kShareNeedsProof);

  // The test stops here if there is no proof, because the next line reads it.
  ASSERT_TRUE(ProveToTheEnd());
  EXPECT_EQ(maker()->proof()->outcome, LevelProofResult::Outcome::kFinished);
  EXPECT_EQ(Status().rfind("Finished in ", 0), 0u) << Status();
  // The proof is kept beside the level, and read back with it.
  std::optional<OwnLevels::Entry> kept = OwnLevels(*engine_).Find(maker()->levelId());
  ASSERT_TRUE(kept);
  ASSERT_TRUE(kept->proof);
  EXPECT_EQ(kept->proof->outcome, LevelProofResult::Outcome::kFinished);

  // A new name keeps the proof, on the disk too.
  maker()->AskName();
  Frames(1);
  // The text is set straight into the field, and the button then confirms the prompt as a click
  // would.
  engine_->scene().Find("text-prompt-field")->GetComponent<engine::TextField>()->SetText("Row");
  ASSERT_TRUE(ButtonsClicks::ClickButtonNamed(*engine_, TextPrompt::kDoneButton));
  // The wait is longer than the save delay, so the entry read next comes from the new file.
  Seconds(LevelMaker::kSaveDelay + 0.5);
  EXPECT_EQ(maker()->draft().name(), "Row");
  kept = OwnLevels(*engine_).Find(maker()->levelId());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->draft.name(), "Row");
  EXPECT_TRUE(kept->proof);
  EXPECT_TRUE(maker()->proof());

  // One more brick makes it a different level, so the proof is dropped right away, before anything
  // is saved.
  Drag({{5, 3}});
  EXPECT_FALSE(maker()->proof());
  EXPECT_EQ(Status(), texts::kNotChecked);
  maker()->Share();
  Frames(1);
  EXPECT_EQ(Status(), texts::kShareNeedsProof);
  // The proof on the disk was made for the level before: it no longer counts.
  Seconds(LevelMaker::kSaveDelay + 0.5);
  kept = OwnLevels(*engine_).Find(maker()->levelId());
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->proof);
}

TEST_F(LevelMakerTest, TestPlaySpendsNoHeartAndGoesBackToTheMaker) {
  Open();
  maker()->SelectColor(2);
  // Two bricks are drawn, and the same number has to turn up in the played level and again in the
  // maker afterwards.
  Drag({{3, 8}, {3, 9}});
  maker()->TestPlay();
  Seconds(1);
  ASSERT_EQ(engine_->activeSceneName(), "LevelRoom");
  Seconds(1.5);
  EXPECT_EQ(SceneValues::totalBricks, 2);
  // A ball lost costs no heart, on the screen or in the save.
  const int hearts = SceneValues::hearts;
  engine::GameObject* ball = engine_->scene().FindWithTag("Ball");
  ASSERT_NE(ball, nullptr);
  // The ball is broken directly, which saves playing until one is lost. The hearts were noted
  // before this, both for the running game and for the comparison with the save.
  ball->GetComponent<Ball>()->BreakBall(true);
  Seconds(4);
  EXPECT_EQ(SceneValues::ballsLost, 1);
  // A new ball waits to be aimed.
  EXPECT_NE(engine_->scene().FindWithTag("Ball"), nullptr);
  EXPECT_EQ(SceneValues::hearts, hearts);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, hearts);
  EXPECT_EQ(SceneValues::gameOver, 0);

  ASSERT_TRUE(ButtonsClicks::Find(*engine_));
  // During a test play the way to the main menu leads back to the maker, which reads the level
  // again into a new object.
  ButtonsClicks::Find(*engine_)->LoadScene("MainMenu");
  Seconds(1);
  EXPECT_EQ(engine_->activeSceneName(), LevelMaker::kSceneName);
  ASSERT_NE(maker(), nullptr);
  EXPECT_EQ(maker()->draft().BreakableBricks(), 2);
}

TEST_F(LevelMakerTest, ALevelIsKeptInTheDataFolderAsATextPicture) {
  Open();
  maker()->SelectColor(4);
  Drag({{0, 0}, {0, 3}});
  Seconds(LevelMaker::kSaveDelay + 0.2);
  // The data folder is new, so the first level saved there gets the name level-1.
  auto file = engine::AtomicFile::Read(dataDir_.path() + "/levels/level-1.txt", 1 << 16);
  ASSERT_EQ(file.status, engine::AtomicFile::ReadStatus::kOk);
  std::string text(file.bytes.begin(), file.bytes.end());
  EXPECT_EQ(text, OwnLevelText::Write(maker()->draft()));
  // Colour 4 is written as the letter e. Four bricks and 14 empty cells make up the 18 columns,
  // after an indent of two spaces.
  EXPECT_NE(text.find("  eeee.............."), std::string::npos) << text;
}

}  // namespace
}  // namespace brickfall
