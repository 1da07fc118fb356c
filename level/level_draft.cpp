/*
 * Holds a level being drawn as a grid of cells plus row motion, light and look, and converts it
 * from and to a level picture. An edit first checks its input, returns early when nothing would
 * change, then calls Remember before touching state_ and Changed after it. Undo and redo swap
 * whole copies of state_, so whatever is kept there is undoable; the name is kept outside it and
 * is not. BeginStroke and EndStroke bracket a series of edits that undo as one step.
 */
#include "level/level_draft.hpp"

#include <algorithm>
#include <cmath>

#include "common/brick_palette.hpp"
#include "protocol/catalogue_levels.hpp"
#include "protocol/identifiers.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

// cell() returns a reference to this for places outside the grid, so it has to outlive the call.
const DraftCell kEmptyCell{};

/// Legend characters: a brick of palette colour i is 'a' + i, with a capsule 'A' + i.
constexpr char kUnbreakableSymbol = '#';
// This is also 'a' + 14, so brick letters stay distinct from it only while palette indices stay
// below 14.
constexpr char kCircleSymbol = 'o';

// Bytes above 0x7e are refused whether char is signed or not: as negative values they fall below
// 0x20.
bool Printable(const std::string& text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

// The width is clamped before the grid is sized from it. Cells lie row by row, so cell (2, 3) of a
// draft 10 wide is at index 23.
LevelDraft::LevelDraft(int columns) : columns_(std::clamp(columns, 1, FieldLayout::kMaxColumns)) {
  state_.cells.assign(std::size_t(kRows * columns_), DraftCell{});
  state_.moving.assign(std::size_t(kRows), std::nullopt);
}

// Only a wrong size refuses the picture; details the draft cannot hold are dropped or left at
// their defaults. `reason` may be null.
std::optional<LevelDraft> LevelDraft::FromPicture(const protocol::LevelPicture& picture,
                                                  std::string* reason) {
  if (picture.columns() < 1 || picture.columns() > FieldLayout::kMaxColumns ||
      picture.rows() > kRows) {
    if (reason) *reason = Tr("The picture does not fit the field.");
    return std::nullopt;
  }
  LevelDraft draft(picture.columns());
  for (int row = 0; row < picture.rows(); ++row) {
    for (int column = 0; column < picture.columns(); ++column) {
      // A symbol without a legend entry leaves the cell empty, which is how the '.' written by
      // ToPicture reads back.
      auto found = picture.legend.find(picture.grid[std::size_t(row)][std::size_t(column)]);
      if (found == picture.legend.end()) continue;
      const protocol::PictureCell& from = found->second;
      DraftCell& cell = draft.At(row, column);
      switch (from.kind) {
        case protocol::PictureCell::Kind::kEmpty:
          break;
        case protocol::PictureCell::Kind::kBrick: {
          cell.kind = DraftCell::Kind::kBrick;
          const auto& entries = BrickPalette::Entries();
          // Colours are matched by name; a name the palette lacks leaves the cell's default
          // colour.
          for (std::size_t i = 0; i < entries.size(); ++i) {
            if (from.brickColor == entries[i].name) cell.color = std::uint8_t(i);
          }
          cell.capsule = from.capsule;
          break;
        }
        case protocol::PictureCell::Kind::kUnbreakableBrick:
          cell.kind = DraftCell::Kind::kUnbreakable;
          break;
        case protocol::PictureCell::Kind::kUnbreakableCircle:
          cell.kind = DraftCell::Kind::kCircle;
          break;
      }
    }
  }
  // Rows outside the grid are skipped, and if a row is listed twice the last setting stays.
  for (const protocol::MovingRow& moving : picture.movingRows) {
    if (moving.row >= 0 && moving.row < kRows) {
      draft.state_.moving[std::size_t(moving.row)] = MovingRowSetting{moving.right, moving.speed};
    }
  }
  draft.state_.light = picture.light;
  if (picture.look && protocol::IsCatalogueLevelId(*picture.look))
    draft.state_.look = *picture.look;
  return draft;
}

const DraftCell& LevelDraft::cell(int row, int column) const {
  if (!InGrid(row, column)) return kEmptyCell;
  return state_.cells[std::size_t(row * columns_ + column)];
}

std::optional<LevelDraft::MovingRowSetting> LevelDraft::movingRow(int row) const {
  if (row < 0 || row >= kRows) return std::nullopt;
  return state_.moving[std::size_t(row)];
}

// Works out what the brush would make of a cell without changing the draft, so callers can refuse
// or skip an edit before Remember. `reason` must not be null here.
std::optional<DraftCell> LevelDraft::Painted(const DraftCell& cell, const DraftBrush& brush,
                                             std::string* reason) {
  DraftCell result = cell;
  switch (brush.tool) {
    case DraftBrush::Tool::kBrick:
      if (brush.color < 0 || brush.color >= BrickPalette::kSize) {
        *reason = Tr("There is no such brick colour.");
        return std::nullopt;
      }
      // A brick painted over a brick keeps its capsule.
      if (cell.kind != DraftCell::Kind::kBrick) result.capsule = false;
      result.kind = DraftCell::Kind::kBrick;
      result.color = std::uint8_t(brush.color);
      break;
    case DraftBrush::Tool::kUnbreakable:
      result = DraftCell{DraftCell::Kind::kUnbreakable, 0, false};
      break;
    case DraftBrush::Tool::kCircle:
      result = DraftCell{DraftCell::Kind::kCircle, 0, false};
      break;
    case DraftBrush::Tool::kEraser:
      result = DraftCell{};
      break;
    case DraftBrush::Tool::kCapsule:
      if (cell.kind != DraftCell::Kind::kBrick) {
        *reason = Tr("Only a brick can hide a capsule.");
        return std::nullopt;
      }
      // A toggle: a second touch on the same brick takes the capsule out again.
      result.capsule = !cell.capsule;
      break;
  }
  return result;
}

// Has to run before the change, as it saves state_ as it stands. Redo is dropped because its
// states no longer follow from the new one.
void LevelDraft::Remember() {
  redo_.clear();
  // Later edits of a stroke add no step, so undo returns to the state before the stroke's first
  // change.
  if (inStroke_ && strokeRemembered_) return;
  strokeRemembered_ = inStroke_;
  undo_.push_back(state_);
  // At the limit the oldest step is lost.
  if (int(undo_.size()) > kMaxUndoSteps) undo_.erase(undo_.begin());
}

DraftEdit LevelDraft::Paint(int row, int column, const DraftBrush& brush) {
  if (!InGrid(row, column)) return {false, Tr("That is outside the field.")};
  std::string reason;
  std::optional<DraftCell> painted = Painted(cell(row, column), brush, &reason);
  if (!painted) return {false, reason};
  // Leaving here keeps a touch that changes nothing from using up an undo step or clearing redo.
  if (*painted == cell(row, column)) return {};
  Remember();
  At(row, column) = *painted;
  Changed();
  return {true, {}};
}

void LevelDraft::BeginStroke() {
  inStroke_ = true;
  strokeRemembered_ = false;
}

void LevelDraft::EndStroke() {
  inStroke_ = false;
  strokeRemembered_ = false;
}

// Replaces the connected region of cells equal to the starting one, spreading up, down, left and
// right but not diagonally.
DraftEdit LevelDraft::Fill(int row, int column, const DraftBrush& brush) {
  if (!InGrid(row, column)) return {false, Tr("That is outside the field.")};
  if (brush.tool == DraftBrush::Tool::kCapsule) return {false, Tr("Capsules go in one at a time.")};
  // A copy, not a reference: the starting cell is overwritten while the others are still compared
  // with it.
  const DraftCell target = cell(row, column);
  std::string reason;
  std::optional<DraftCell> painted = Painted(target, brush, &reason);
  if (!painted) return {false, reason};
  // Also needed for the loop below to end: a painted cell must no longer equal the target, or it
  // would be visited again and again.
  if (*painted == target) return {};
  Remember();
  std::vector<std::pair<int, int>> open{{row, column}};
  while (!open.empty()) {
    auto [r, c] = open.back();
    open.pop_back();
    // Neighbours are pushed unchecked, so places outside the grid and cells already painted are
    // discarded here.
    if (!InGrid(r, c) || !(cell(r, c) == target)) continue;
    At(r, c) = *painted;
    open.insert(open.end(), {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}});
  }
  Changed();
  return {true, {}};
}

DraftEdit LevelDraft::SetMovingRow(int row, bool right, float speed) {
  if (row < 0 || row >= kRows) return {false, Tr("That row is outside the field.")};
  // The 1e-4 of slack here and at the upper limit lets through speeds that miss the bound by float
  // rounding.
  if (!std::isfinite(speed) || speed < kSpeedStep - 1e-4f) {
    return {false, Tr("A row slides at least 0.5 units a second.")};
  }
  if (speed > kMaxSpeed + 1e-4f) return {false, Tr("A row slides at most 10 units a second.")};
  MovingRowSetting setting{right, speed};
  if (state_.moving[std::size_t(row)] == setting) return {};
  Remember();
  state_.moving[std::size_t(row)] = setting;
  Changed();
  return {true, {}};
}

DraftEdit LevelDraft::ClearMovingRow(int row) {
  if (row < 0 || row >= kRows) return {false, Tr("That row is outside the field.")};
  if (!state_.moving[std::size_t(row)]) return {};
  Remember();
  state_.moving[std::size_t(row)].reset();
  Changed();
  return {true, {}};
}

// An empty value removes the light. Fractions are allowed, and the rightmost place is the centre
// of the last column, columns_ - 1.
DraftEdit LevelDraft::SetLight(std::optional<std::pair<float, float>> at) {
  if (at && (!std::isfinite(at->first) || !std::isfinite(at->second) || at->first < 0 ||
             at->first > float(FieldLayout::kMaxRows) || at->second < 0 ||
             at->second > float(columns_ - 1))) {
    return {false, Tr("The light stays inside the field.")};
  }
  if (state_.light == at) return {};
  Remember();
  state_.light = at;
  Changed();
  return {true, {}};
}

DraftEdit LevelDraft::SetLook(const std::string& id) {
  if (!protocol::IsCatalogueLevelId(id)) return {false, Tr("There is no such look.")};
  if (state_.look == id) return {};
  Remember();
  state_.look = id;
  Changed();
  return {true, {}};
}

DraftEdit LevelDraft::SetName(const std::string& typed) {
  // Spaces around a name are not part of it.
  std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {false, Tr("The level needs a name.")};
  // For two spaces, "Ab" and one space, first is 2 and the last non-space 3, giving a length of 2.
  const std::string name = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  if (name.size() > std::size_t(kMaxNameLength)) return {false, Tr("That name is too long.")};
  if (!Printable(name) || !protocol::ValidLevelName(name)) {
    return {false, Tr("Use letters, digits and punctuation.")};
  }
  // No Remember here: undo leaves the name alone.
  if (name == name_) return {};
  name_ = name;
  Changed();
  return {true, {}};
}

bool LevelDraft::Undo() {
  if (undo_.empty()) return false;
  // Closes a stroke still open, so that a later edit saves a step of its own rather than counting
  // as part of the undone one.
  EndStroke();
  redo_.push_back(std::move(state_));
  state_ = std::move(undo_.back());
  undo_.pop_back();
  Changed();
  return true;
}

bool LevelDraft::Redo() {
  if (redo_.empty()) return false;
  EndStroke();
  // No limit is needed: undo and redo only pass steps between them, so their sum cannot grow here.
  undo_.push_back(std::move(state_));
  state_ = std::move(redo_.back());
  redo_.pop_back();
  Changed();
  return true;
}

int LevelDraft::BreakableBricks() const {
  int count = 0;
  for (const DraftCell& c : state_.cells) count += c.kind == DraftCell::Kind::kBrick;
  return count;
}

std::string LevelDraft::Problem() const {
  if (BreakableBricks() == 0) return Tr("Add a brick to break.");
  return {};
}

// Writes the grid at full width but drops unused rows at the bottom. lastRow starts at 0, so an
// empty draft still gives one row.
protocol::LevelPicture LevelDraft::ToPicture() const {
  protocol::LevelPicture picture;
  int lastRow = 0;
  for (int row = 0; row < kRows; ++row) {
    // A row with motion counts as used even without cells, or its setting would be lost with the
    // trimmed rows.
    bool used = state_.moving[std::size_t(row)].has_value();
    for (int column = 0; column < columns_ && !used; ++column) {
      used = cell(row, column).kind != DraftCell::Kind::kEmpty;
    }
    if (used) lastRow = row;
  }
  const auto& entries = BrickPalette::Entries();
  for (int row = 0; row <= lastRow; ++row) {
    std::string line;
    for (int column = 0; column < columns_; ++column) {
      const DraftCell& c = cell(row, column);
      char symbol = '.';
      protocol::PictureCell legend;
      switch (c.kind) {
        case DraftCell::Kind::kEmpty:
          break;
        case DraftCell::Kind::kBrick:
          // Colour 2 becomes 'c', or 'C' with a capsule; each symbol thus stands for one kind of
          // cell, and writing its legend entry again changes nothing.
          symbol = char((c.capsule ? 'A' : 'a') + c.color);
          legend.kind = protocol::PictureCell::Kind::kBrick;
          legend.brickColor = entries[c.color].name;
          legend.capsule = c.capsule;
          break;
        case DraftCell::Kind::kUnbreakable:
          symbol = kUnbreakableSymbol;
          legend.kind = protocol::PictureCell::Kind::kUnbreakableBrick;
          break;
        case DraftCell::Kind::kCircle:
          symbol = kCircleSymbol;
          legend.kind = protocol::PictureCell::Kind::kUnbreakableCircle;
          break;
      }
      if (symbol != '.') picture.legend[symbol] = legend;
      line += symbol;
    }
    picture.grid.push_back(line);
    if (const auto& moving = state_.moving[std::size_t(row)]) {
      picture.movingRows.push_back({row, moving->right, moving->speed});
    }
  }
  picture.light = state_.light;
  picture.look = state_.look;
  return picture;
}

}  // namespace brickfall
