/*
 * Checks the editable level grid behind the maker, from single edits up to the text and the built
 * level file that come out of it. The first tests are tables: each case edits a new draft, then
 * its rows, its refusal sentence or its revision number is compared. Cells and settings such as
 * the light share one undo history, so both are undone the same way. The later tests send a draft
 * through its text form and the level tool, read it back, and give the text reader input that it
 * must refuse.
 */
#include "level/level_draft.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/atomic_file.hpp"
#include "level/level_file.hpp"
#include "level/level_tool.hpp"
#include "level/own_level_text.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

using Tool = DraftBrush::Tool;

// Colours are indices from 0. The highest painted here is 15, and 16 is used below as the first
// one refused.
DraftBrush Brick(int color) {
  return {Tool::kBrick, color};
}
// The colour of these four brushes carries no meaning, since none of them lays a coloured brick.
// Painting kCapsule on a brick leaves that brick's own colour as it was.
const DraftBrush kEraser{Tool::kEraser, 0};
const DraftBrush kBlock{Tool::kUnbreakable, 0};
const DraftBrush kCircle{Tool::kCircle, 0};
const DraftBrush kCapsule{Tool::kCapsule, 0};

/// The grid's top rows as text, one character a cell: '.' empty, 'a' + colour a brick ('A' + colour
/// with a capsule), '#' a block, 'o' a circle.
std::string Rows(const LevelDraft& draft, int rows) {
  std::string text;
  for (int row = 0; row < rows; ++row) {
    if (row) text += "|";
    for (int column = 0; column < draft.columns(); ++column) {
      const DraftCell& cell = draft.cell(row, column);
      switch (cell.kind) {
        case DraftCell::Kind::kEmpty:
          text += '.';
          break;
        case DraftCell::Kind::kBrick:
          // The sum is an int and is cast back to one character: colour 3 gives 'd', and colour 2
          // with a capsule gives 'C'.
          text += char((cell.capsule ? 'A' : 'a') + cell.color);
          break;
        case DraftCell::Kind::kUnbreakable:
          text += '#';
          break;
        case DraftCell::Kind::kCircle:
          text += 'o';
          break;
      }
    }
  }
  return text;
}

TEST(LevelDraftTest, OperationsAndTheirUndo) {
  // Each case runs its steps on a fresh 5-column draft and looks at the top three rows and at
  // the last step's refusal.
  struct Case {
    const char* name;
    std::function<DraftEdit(LevelDraft&)> steps;
    const char* rows;
    // The whole sentence expected from the last step, or empty text when that step is accepted.
    const char* refused;
  };
  const Case cases[] = {
      {"paint", [](LevelDraft& d) { return d.Paint(0, 1, Brick(3)); }, ".d...|.....|.....", ""},
      {"paint over keeps the capsule",
       [](LevelDraft& d) {
         // The capsule belongs to the cell and not to the colour: brick 0 gets a capsule, then
         // colour 2 is painted over it, and the cell reads 'C' and not 'c'.
         d.Paint(0, 0, Brick(0));
         d.Paint(0, 0, kCapsule);
         return d.Paint(0, 0, Brick(2));
       },
       "C....|.....|.....", ""},
      {"capsule on an empty cell", [](LevelDraft& d) { return d.Paint(1, 1, kCapsule); },
       ".....|.....|.....", "Only a brick can hide a capsule."},
      {"block and circle replace a brick",
       [](LevelDraft& d) {
         // The block has to replace both the brick and its capsule, and the circle goes on an
         // empty cell beside it.
         d.Paint(0, 0, Brick(1));
         d.Paint(0, 0, kCapsule);
         d.Paint(0, 0, kBlock);
         return d.Paint(0, 1, kCircle);
       },
       "#o...|.....|.....", ""},
      {"erase",
       [](LevelDraft& d) {
         d.Paint(2, 4, Brick(1));
         return d.Paint(2, 4, kEraser);
       },
       ".....|.....|.....", ""},
      {"outside the grid", [](LevelDraft& d) { return d.Paint(0, 5, Brick(1)); },
       ".....|.....|.....", "That is outside the field."},
      {"no such colour", [](LevelDraft& d) { return d.Paint(0, 0, Brick(16)); },
       ".....|.....|.....", "There is no such brick colour."},
      {"fill stops at other cells",
       [](LevelDraft& d) {
         // The wall runs through all kRows rows. If it covered just the three rows that are
         // compared, the fill could pass beneath it and reach columns 3 and 4.
         for (int row = 0; row < LevelDraft::kRows; ++row) d.Paint(row, 2, kBlock);
         return d.Fill(0, 0, Brick(4));
       },
       "ee#..|ee#..|ee#..", ""},
      {"fill replaces a joined colour only",
       [](LevelDraft& d) {
         // Three bricks of colour 1 touch each other at their sides, while the one in column 3 is
         // cut off by the empty cell in column 2. The fill turns the three into 'f' and leaves the
         // fourth as 'b'.
         d.Paint(0, 0, Brick(1));
         d.Paint(0, 1, Brick(1));
         d.Paint(1, 1, Brick(1));
         d.Paint(0, 3, Brick(1));
         return d.Fill(0, 0, Brick(5));
       },
       "ff.b.|.f...|.....", ""},
      {"fill with the eraser",
       [](LevelDraft& d) {
         // The first fill covers the empty field with colour 1. The eraser then spreads from the
         // corner around the circle, so every brick goes and the circle stays.
         d.Fill(0, 0, Brick(1));
         d.Paint(1, 1, kCircle);
         return d.Fill(0, 0, kEraser);
       },
       ".....|.o...|.....", ""},
      {"undo a fill in one step",
       [](LevelDraft& d) {
         // The fill changes many cells at once, yet a single Undo takes them all back and leaves
         // the brick painted before it. Undo gives no DraftEdit, so an empty one is returned to
         // match the expected empty refusal.
         d.Paint(0, 0, Brick(2));
         d.Fill(1, 0, Brick(1));
         d.Undo();
         return DraftEdit{};
       },
       "c....|.....|.....", ""},
      {"undo a stroke in one step",
       [](LevelDraft& d) {
         // The block is painted before the stroke begins and so is a step of its own. The five
         // paints between BeginStroke and EndStroke form one step, and one Undo clears them
         // without touching the block.
         d.Paint(2, 0, kBlock);
         d.BeginStroke();
         for (int column = 0; column < 5; ++column) d.Paint(0, column, Brick(0));
         d.EndStroke();
         d.Undo();
         return DraftEdit{};
       },
       ".....|.....|#....", ""},
      {"undo and redo across paint, fill and erase",
       [](LevelDraft& d) {
         // Three steps are made, two are undone (the erase, then the fill) and one is redone. The
         // fill is back but the erase is not, so cell (1, 1) holds 'b'.
         d.Paint(0, 0, Brick(0));
         d.Fill(1, 0, Brick(1));
         d.Paint(1, 1, kEraser);
         d.Undo();
         d.Undo();
         d.Redo();
         return DraftEdit{};
       },
       "abbbb|bbbbb|bbbbb", ""},
      {"an edit after undo forgets the redo",
       [](LevelDraft& d) {
         // Undo removes the brick in column 1. Painting column 2 starts a new line of history, so
         // Redo has nothing to bring back and column 1 stays empty.
         d.Paint(0, 0, Brick(0));
         d.Paint(0, 1, Brick(0));
         d.Undo();
         d.Paint(0, 2, Brick(0));
         EXPECT_FALSE(d.Redo());
         return DraftEdit{};
       },
       "a.a..|.....|.....", ""},
  };
  for (const Case& test : cases) {
    LevelDraft draft(5);
    // Only the final step's answer is kept. A refusal of an earlier step would show up as a
    // difference in the rows.
    DraftEdit last = test.steps(draft);
    EXPECT_EQ(Rows(draft, 3), test.rows) << test.name;
    EXPECT_EQ(last.refused, test.refused) << test.name;
  }
}

TEST(LevelDraftTest, SlidingRowsLightLookAndNameKeepTheReadersBounds) {
  struct Case {
    const char* name;
    std::function<DraftEdit(LevelDraft&)> edit;
    const char* refused;
  };
  const Case cases[] = {
      {"slide", [](LevelDraft& d) { return d.SetMovingRow(3, false, 2.5f); }, ""},
      {"fastest", [](LevelDraft& d) { return d.SetMovingRow(0, true, 10); }, ""},
      {"too fast", [](LevelDraft& d) { return d.SetMovingRow(0, true, 10.5f); },
       "A row slides at most 10 units a second."},
      {"standing still", [](LevelDraft& d) { return d.SetMovingRow(0, true, 0); },
       "A row slides at least 0.5 units a second."},
      {"row outside", [](LevelDraft& d) { return d.SetMovingRow(17, true, 1); },
       "That row is outside the field."},
      {"light",
       [](LevelDraft& d) {
         return d.SetLight({{16.5f, 17}});
       },
       ""},
      {"light below the field",
       [](LevelDraft& d) {
         return d.SetLight({{17.5f, 1}});
       },
       "The light stays inside the field."},
      {"light beside the field",
       [](LevelDraft& d) {
         return d.SetLight({{1, 18}});
       },
       "The light stays inside the field."},
      {"look", [](LevelDraft& d) { return d.SetLook("j034"); }, ""},
      {"no such look", [](LevelDraft& d) { return d.SetLook("j035"); }, "There is no such look."},
      {"name", [](LevelDraft& d) { return d.SetName("Castle #2"); }, ""},
      {"empty name", [](LevelDraft& d) { return d.SetName("   "); }, "The level needs a name."},
      {"long name", [](LevelDraft& d) { return d.SetName(std::string(33, 'x')); },
       "That name is too long."},
      {"control character", [](LevelDraft& d) { return d.SetName("a\nlight: 1 1"); },
       "Use letters, digits and punctuation."},
  };
  for (const Case& test : cases) {
    LevelDraft draft;
    // Each case has its own draft, so the revision compared below can differ only through this one
    // edit.
    const int before = draft.revision();
    DraftEdit edit = test.edit(draft);
    EXPECT_EQ(edit.refused, test.refused) << test.name;
    // A refused edit changes nothing; an accepted one is a new revision.
    EXPECT_EQ(draft.revision() != before, edit.refused.empty()) << test.name;
  }

  // Settings are undone newest first: the light goes while row 2 still slides, then the row stops.
  // Redo must bring back the row's speed and direction together.
  LevelDraft draft;
  draft.SetMovingRow(2, false, 3);
  draft.SetLight({{4, 5}});
  draft.Undo();
  EXPECT_FALSE(draft.light());
  EXPECT_TRUE(draft.movingRow(2));
  draft.Undo();
  EXPECT_FALSE(draft.movingRow(2));
  draft.Redo();
  EXPECT_EQ(draft.movingRow(2)->speed, 3);
  EXPECT_FALSE(draft.movingRow(2)->right);
}

TEST(LevelDraftTest, UndoKeepsTheLastStepsOnly) {
  LevelDraft draft;
  // Going down a column before moving to the next gives each paint a cell of its own. The count at
  // the end relies on this, as two paints on one cell would leave fewer bricks.
  for (int i = 0; i < LevelDraft::kMaxUndoSteps + 10; ++i) {
    draft.Paint(i % LevelDraft::kRows, (i / LevelDraft::kRows) % 18, Brick(i % 16));
  }
  int undone = 0;
  while (draft.Undo()) ++undone;
  EXPECT_EQ(undone, LevelDraft::kMaxUndoSteps);
  // The ten oldest paints have dropped out of the history and can't be undone, so their ten bricks
  // remain.
  EXPECT_EQ(draft.BreakableBricks(), 10);
}

// An unbreakable block doesn't count as something to break. Problem gives the sentence for the
// player, or empty text once the level can be played.
TEST(LevelDraftTest, ALevelWithoutABrickToBreakSaysSo) {
  LevelDraft draft;
  draft.Paint(0, 0, kBlock);
  EXPECT_EQ(draft.Problem(), "Add a brick to break.");
  draft.Paint(0, 1, Brick(0));
  EXPECT_EQ(draft.Problem(), "");
}

TEST(LevelDraftTest, APictureMadeInTheMakerBuildsWhatTheLevelToolBuilds) {
  LevelDraft draft;
  draft.SetName("Stripes");
  draft.SetLook("c020");
  draft.BeginStroke();
  // There are 16 colours for 18 columns, so columns 16 and 17 start again with colours 0 and 1.
  for (int column = 0; column < 18; ++column) draft.Paint(1, column, Brick(column % 16));
  draft.EndStroke();
  // The capsule must come after the stroke, because it is refused on a cell without a brick.
  draft.Paint(1, 4, kCapsule);
  draft.Paint(3, 0, kBlock);
  draft.Paint(3, 17, kCircle);
  draft.SetMovingRow(3, true, 1.5f);
  draft.SetLight({{2.5f, 8.5f}});

  const std::string text = OwnLevelText::Write(draft);
  testing_support::TempDir folder;
  const std::string picturePath = folder.path() + "/stripes.txt";
  const std::string levelPath = folder.path() + "/stripes";
  ASSERT_TRUE(engine::AtomicFile::WriteText(picturePath, text, nullptr));
  std::ostringstream errors;
  ASSERT_EQ(LevelTool::Build(picturePath, levelPath, errors), 0) << errors.str();
  auto built = engine::AtomicFile::Read(levelPath, 1 << 20);
  ASSERT_EQ(built.status, engine::AtomicFile::ReadStatus::kOk);
  // Two routes must give the same bytes: the draft's text written to a file and built by the tool,
  // and the draft turned straight into a picture, then records, then a level file.
  EXPECT_EQ(built.bytes, WriteLevelFile(LevelTool::Records(draft.ToPicture())));

  // And the text reads back as the same level, with its name and look.
  std::string error;
  std::optional<LevelDraft> read = OwnLevelText::Read(text, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->name(), "Stripes");
  EXPECT_EQ(read->look(), "c020");
  // Writing the level that was read gives the same text again, so cells, light and sliding row are
  // covered without comparing them one by one.
  EXPECT_EQ(OwnLevelText::Write(*read), text);
  // A level that was just read starts with an empty history, so the player can't undo back past
  // it.
  EXPECT_FALSE(read->CanUndo());
}

TEST(LevelDraftTest, DamagedOrHostileTextIsRefusedWithAReason) {
  // The reason is the start of the message, which may go on with details. Lines and columns count
  // from 1 and include the indent: in "  rrx" the unknown character is in column 5.
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "This is not a level: the picture has no grid."},
      {"legend:\n  r = brickRed\ngrid:\n  rrx\n",
       "This is not a level: line 4, column 5: unknown character 'x'."},
      {"look: ../../etc\nlegend:\n  r = brickRed\ngrid:\n  r\n", "This is not a level: line 1"},
      {"# name: \x1b[2J\nlegend:\n  r = brickRed\ngrid:\n  r\n", "This is not a level: line 1"},
      {"legend:\n  # = unbreakable\ngrid:\n  ##\n",
       "This level cannot be played: the picture has "
       "no breakable brick."},
      {"legend:\n  r = brickRed\ngrid:\n  " + std::string(19, 'r') + "\n",
       "This level cannot be played: the picture is 19"},
      {std::string(OwnLevelText::kMaxBytes + 1, '#'), "The file is too large to be a level."},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "This is not a level"},
  };
  for (const Case& test : cases) {
    std::string error;
    EXPECT_FALSE(OwnLevelText::Read(test.text, &error));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind(test.reason, 0), 0u) << error;
  }
  // A name that is not one, or no look (a shipped picture's), falls back to the defaults.
  std::string error;
  // A name made of just a tab counts as no name and is replaced, unlike the escape character
  // above, which makes the whole text refused.
  auto read = OwnLevelText::Read("# name: \t\nlegend:\n  r = brickRed\ngrid:\n  r\n", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->name(), LevelDraft::kDefaultName);
  EXPECT_EQ(read->look(), LevelDraft::kDefaultLook);
}

}  // namespace
}  // namespace brickfall
