#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/field_layout.hpp"
#include "protocol/identifiers.hpp"
#include "protocol/level_picture.hpp"

namespace brickfall {

/// What one cell of a level being made holds.
struct DraftCell {
  enum class Kind : std::uint8_t { kEmpty, kBrick, kUnbreakable, kCircle };
  Kind kind = Kind::kEmpty;
  /// Index into BrickPalette::Entries(), for bricks.
  std::uint8_t color = 0;
  /// The brick hides a capsule.
  bool capsule = false;
  friend bool operator==(const DraftCell&, const DraftCell&) = default;
};

/// What a tap of the maker does to a cell.
struct DraftBrush {
  enum class Tool : std::uint8_t { kBrick, kUnbreakable, kCircle, kEraser, kCapsule };
  Tool tool = Tool::kBrick;
  /// Palette index, for kBrick.
  int color = 0;
};

/// The outcome of one edit: whether the level changed, and, when the edit was refused, a short
/// reason for the player.
struct DraftEdit {
  bool changed = false;
  std::string refused;
};

/// A level as the maker holds it while the player draws: the field's grid of cells (18 columns
/// and 17 rows, or a narrower grid read from a picture, centred as the field centres it), the rows
/// that slide, the light's anchor, the look (a catalogue level whose colours and light the level
/// takes) and a name. Every edit keeps what the level reader accepts: an edit that would leave
/// its bounds is refused with a reason, and the level stays as it was. Edits can be undone and
/// redone, many steps deep; the paints of one stroke (a drag) are one step.
class LevelDraft {
 public:
  static constexpr int kRows = FieldLayout::kMaxRows;
  /// Steps kept for undo; the oldest goes first.
  static constexpr int kMaxUndoSteps = 200;
  static constexpr int kMaxNameLength = int(protocol::kMaxLevelName);
  /// Fastest a row may slide, world units per second; slower than 0 it does not slide.
  static constexpr float kMaxSpeed = 10;
  /// The steps a row's speed moves by in the maker.
  static constexpr float kSpeedStep = 0.5f;
  static constexpr const char* kDefaultLook = "a002";
  static constexpr const char* kDefaultName = "My level";

  struct MovingRowSetting {
    bool right = true;
    float speed = 1;
    friend bool operator==(const MovingRowSetting&, const MovingRowSetting&) = default;
  };

  /// An empty level of `columns` columns (1 to 18).
  explicit LevelDraft(int columns = FieldLayout::kMaxColumns);

  /// The level a picture holds; none, with the reason, when the grid does not fit the field.
  static std::optional<LevelDraft> FromPicture(const protocol::LevelPicture& picture,
                                               std::string* reason);

  int rows() const { return kRows; }
  int columns() const { return columns_; }
  bool InGrid(int row, int column) const {
    return row >= 0 && row < kRows && column >= 0 && column < columns_;
  }
  /// The cell at (`row`, `column`); an empty one outside the grid.
  const DraftCell& cell(int row, int column) const;
  /// The setting of a sliding row; none for a row that stays.
  std::optional<MovingRowSetting> movingRow(int row) const;
  /// The light's anchor (row, column, in cells); none when the level has no light.
  const std::optional<std::pair<float, float>>& light() const { return state_.light; }
  const std::string& look() const { return state_.look; }
  const std::string& name() const { return name_; }

  /// Puts the brush into one cell. Inside a stroke it joins the stroke's step.
  DraftEdit Paint(int row, int column, const DraftBrush& brush);
  /// Starts a stroke: the paints until EndStroke are undone as one.
  void BeginStroke();
  void EndStroke();
  /// Puts the brush into the cell and every cell joined to it side by side that held the same.
  DraftEdit Fill(int row, int column, const DraftBrush& brush);
  /// Makes `row` slide; a speed from kSpeedStep to kMaxSpeed.
  DraftEdit SetMovingRow(int row, bool right, float speed);
  DraftEdit ClearMovingRow(int row);
  /// Puts the light at (`row`, `column`), in cells, or takes it away (none).
  DraftEdit SetLight(std::optional<std::pair<float, float>> at);
  /// Takes the colours and light of the catalogue level `id`.
  DraftEdit SetLook(const std::string& id);
  /// Renames the level: 1 to kMaxNameLength printable characters, spaces around them dropped.
  /// Not an undo step.
  DraftEdit SetName(const std::string& name);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();
  /// Forgets every step that could be undone or redone.
  void ClearHistory() {
    undo_.clear();
    redo_.clear();
  }

  /// Counts the level's bricks to break.
  int BreakableBricks() const;
  /// Why the level cannot be played or kept yet; "" when it can.
  std::string Problem() const;
  /// Grows with every change; a proof made at another revision no longer holds.
  int revision() const { return revision_; }

  /// The level as a text picture: its legend, its grid down to the lowest row in use (every
  /// column kept, so that each cell stays where it was drawn), its sliding rows and its light.
  protocol::LevelPicture ToPicture() const;

 private:
  struct State {
    std::vector<DraftCell> cells;
    std::vector<std::optional<MovingRowSetting>> moving;
    std::optional<std::pair<float, float>> light;
    std::string look = kDefaultLook;
    friend bool operator==(const State&, const State&) = default;
  };

  DraftCell& At(int row, int column) { return state_.cells[std::size_t(row * columns_ + column)]; }
  /// The cell as the brush leaves it; refused (with the reason) when the brush cannot go there.
  static std::optional<DraftCell> Painted(const DraftCell& cell, const DraftBrush& brush,
                                          std::string* reason);
  /// Keeps the state before an edit for undo (once per stroke) and forgets what could be redone.
  void Remember();
  void Changed() { ++revision_; }

  int columns_;
  State state_;
  std::string name_ = kDefaultName;
  std::vector<State> undo_;
  std::vector<State> redo_;
  bool inStroke_ = false;
  bool strokeRemembered_ = false;
  int revision_ = 0;
};

}  // namespace brickfall
