/*
 * Keeps a set of sprites for the grid and restyles them from the draft, so showing a change moves,
 * recolours or hides existing sprites instead of creating new ones. Show calls Build when the
 * draft's column count differs from the one built, then goes through the cells, row arrows,
 * corners, light and cursor. The cells lie in one row-by-row vector, and the same column count
 * serves drawing and the lookup from a world point back to a cell, so both agree on where a cell
 * is.
 */
#include "maker/maker_grid_view.hpp"

#include <algorithm>
#include <cmath>

#include "common/brick_palette.hpp"
#include "common/template_parts.hpp"
#include "engine/core/engine.hpp"
#include "level/field_layout.hpp"
#include "playfield/corner_brick.hpp"
#include "state/level_colors.hpp"
#include "state/level_id.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// How an empty cell shows: a faint square in the level's ink.
constexpr float kEmptyAlpha = 0.14f;
constexpr float kEmptySize = 0.2f;
constexpr float kCapsuleSize = 0.13f;
constexpr float kArrowSize = 0.2f;
/// The arrows stand this far outside the grid's widest row, world units.
constexpr float kArrowGap = 0.28f;
constexpr float kCursorSize = 0.29f;
constexpr float kLightSize = 0.5f;
/// The corner bricks' size, as the corner brick template's, and the height they stand at: under
/// the play scene's header (the top 1.1 world units).
constexpr float kCornerSize = 0.34f;
// The view is taken as 10 world units high, so its top edge is at 5; the header leaves 3.9, and
// the corners stand kBelowHeader under that.
constexpr float kCornerY = 5 - 1.1f - CornerBrick::kBelowHeader;

}  // namespace

// Makes a child of this object at z = 1 with equal width and height scale. Callers keep the result
// as a Ref, which Show checks before each use.
engine::SpriteRenderer& MakerGridView::Sprite(const std::string& name, const std::string& atlas,
                                              const std::string& sprite, engine::Vec2 at,
                                              float size, int order) {
  engine::GameObject& object = scene().CreateObject(name, &gameObject());
  object.SetLocalPosition({at.x, at.y, 1});
  object.SetLocalScale({size, size, 1});
  return AddSprite(object, ArtSprite(object, atlas, sprite), order);
}

void MakerGridView::Build(int columns) {
  columns_ = columns;
  cells_.clear();
  arrows_.clear();
  // One order below the bricks, so the cursor shows as a rim around the piece on its cell instead
  // of covering it.
  cursor_ = Sprite("maker-cursor", "ui", "panel", {0, 0}, kCursorSize, SortingOrder::kBricks - 1)
                .ref<engine::SpriteRenderer>();
  for (int row = 0; row < LevelDraft::kRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      engine::Vec2 at = FieldLayout::CellCentre(float(row), float(column), columns);
      std::string name = "maker-cell-" + std::to_string(row) + "-" + std::to_string(column);
      Cell cell;
      cell.piece =
          Sprite(name, "field", "white", at, FieldLayout::kBrickScale, SortingOrder::kBricks)
              .ref<engine::SpriteRenderer>();
      cell.capsule = Sprite(name + "-capsule", "powerups", "multiballs", at, kCapsuleSize,
                            SortingOrder::kCapsules)
                         .ref<engine::SpriteRenderer>();
      // On the piece, as a brick of the play field carries its mark: its size follows the
      // piece's.
      engine::GameObject& mark = scene().CreateObject(name + "-mark", &cell.piece->gameObject());
      mark.SetLocalPosition({0, 0, -0.01f});
      auto& markSprite = AddSprite(mark, {}, SortingOrder::kBricks + 2);
      // Unlit, so the level's light does not tint the mark. It has no sprite yet and stays
      // disabled until Show picks a shape.
      markSprite.lit = false;
      markSprite.SetEnabled(false);
      cell.mark = markSprite.ref<engine::SpriteRenderer>();
      cells_.push_back(cell);
    }
    // Measured from the last column of row 0. Show moves the arrow to its final side, but keeps
    // the height given here.
    float edge = FieldLayout::CellCentre(0, float(columns - 1), columns).x + kArrowGap;
    arrows_.push_back(Sprite("maker-row-arrow-" + std::to_string(row), "ui", "back-arrow",
                             {edge, FieldLayout::CellCentre(float(row), 0, columns).y}, kArrowSize,
                             SortingOrder::kBricks)
                          .ref<engine::SpriteRenderer>());
  }
  for (int side = 0; side < 2; ++side) {
    engine::SpriteRenderer& corner =
        Sprite(side ? "maker-corner-right" : "maker-corner-left", "bricks", "corner-brick",
               {0, kCornerY}, kCornerSize, SortingOrder::kBricks);
    // Turned into its corner as the corner brick is: its square corner outward.
    corner.gameObject().SetLocalRotation(side ? 90 : 180);
    corners_[side] = corner.ref<engine::SpriteRenderer>();
  }
  light_ =
      Sprite("maker-light", "field", "light-cookie", {0, 0}, kLightSize, SortingOrder::kEffects)
          .ref<engine::SpriteRenderer>();
}

void MakerGridView::Show(const LevelDraft& draft, const LevelData& look, int cursorRow,
                         int cursorColumn) {
  // The column count starts at 0, so the first Show builds the grid. Past this line the stored
  // count equals the draft's, which the cell indexing below relies on.
  if (draft.columns() != columns_) Build(draft.columns());
  const engine::Color accent = ToColor(look.bcolor);
  // The sum of the three channels decides: 0.9, 0.8, 0.9 makes 2.6 and gets the dark shade 0.2,
  // while 0.1, 0.1, 0.2 makes 0.4 and gets white.
  const engine::Color background = ToColor(look.bgcolor);
  // Empty cells in a shade that shows on light and dark backgrounds alike.
  const float shade = background.r + background.g + background.b > 1.5f ? 0.2f : 1.0f;
  const auto& palette = BrickPalette::Entries();
  for (int row = 0; row < LevelDraft::kRows; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // Same order as Build filled them: with 7 columns, row 2 and column 3 is entry 17.
      const Cell& view = cells_[std::size_t(row * columns_ + column)];
      const DraftCell& cell = draft.cell(row, column);
      engine::SpriteRenderer* piece = view.piece.Get();
      if (!piece) continue;
      float size = FieldLayout::kBrickScale;
      // Each kind sets both sprite and colour, because the renderer still holds whatever the cell
      // showed last. A brick's colour must be a valid index into the palette; its sprite is
      // already coloured, so the tint is white.
      switch (cell.kind) {
        case DraftCell::Kind::kEmpty:
          piece->sprite = ArtSprite(piece->gameObject(), "field", "white");
          piece->color = {shade, shade, shade * 1.05f, kEmptyAlpha};
          size = kEmptySize;
          break;
        case DraftCell::Kind::kBrick:
          piece->sprite = ArtSprite(piece->gameObject(), "bricks", palette[cell.color].name);
          piece->color = {1, 1, 1, 1};
          break;
        case DraftCell::Kind::kUnbreakable:
          piece->sprite = ArtSprite(piece->gameObject(), "bricks", "unbreakable-brick");
          piece->color = accent;
          break;
        case DraftCell::Kind::kCircle:
          piece->sprite = ArtSprite(piece->gameObject(), "bricks", "unbreakable-circle");
          piece->color = accent;
          break;
      }
      piece->gameObject().SetLocalScale({size, size, 1});
      if (engine::SpriteRenderer* mark = view.mark.Get()) {
        // A null shape, from another kind of cell, the setting being off or a palette entry
        // without a mark, hides the mark and leaves its old sprite in place.
        const char* shape = cell.kind == DraftCell::Kind::kBrick && SceneValues::settings.brickMarks
                                ? palette[cell.color].mark
                                : nullptr;
        if (shape) mark->sprite = ArtSprite(mark->gameObject(), "bricks", shape);
        mark->SetEnabled(shape != nullptr);
      }
      if (engine::SpriteRenderer* capsule = view.capsule.Get()) {
        // The capsule flag counts only on a brick; on another kind of cell the sprite stays
        // hidden.
        capsule->SetEnabled(cell.kind == DraftCell::Kind::kBrick && cell.capsule);
      }
    }
    if (engine::SpriteRenderer* arrow = arrows_[std::size_t(row)].Get()) {
      std::optional<LevelDraft::MovingRowSetting> moving = draft.movingRow(row);
      arrow->SetEnabled(moving.has_value());
      if (moving) {
        engine::GameObject& object = arrow->gameObject();
        // Beside the grid where the screen has room, else over its outer cell.
        const engine::Screen& screen = engine().screen();
        // Half the view's width in world units: a 1080 by 1920 screen gives 2.8125, so the arrow's
        // centre goes no further out than about 2.69. The fallback of 3 avoids dividing by a zero
        // height.
        float visible = screen.height > 0 ? 5.0f * float(screen.width) / float(screen.height) : 3;
        float edge =
            std::min(FieldLayout::CellCentre(0, float(columns_ - 1), columns_).x + kArrowGap,
                     visible - kArrowSize * 0.6f);
        engine::Vec3 at = object.localPosition();
        // The arrow stands on the side the row sets off to and points that way.
        object.SetLocalPosition({moving->right ? edge : -edge, at.y, 1});
        // A negative x scale mirrors the sprite, which points left unmirrored.
        object.SetLocalScale({moving->right ? -kArrowSize : kArrowSize, kArrowSize, 1});
        arrow->color = {shade, shade, shade, 0.85f};
      }
    }
  }
  const std::optional<int> number = LevelNumber(draft.look());
  const engine::Screen& screen = engine().screen();
  // The full width this time, 5.625 on a 1080 by 1920 screen. The inset is a fraction of it, so
  // the corners keep their relative distance from the screen's sides at any shape of screen.
  const float visible = screen.height > 0 ? 10.0f * float(screen.width) / float(screen.height) : 5;
  for (int side = 0; side < 2; ++side) {
    engine::SpriteRenderer* corner = corners_[side].Get();
    if (!corner) continue;
    corner->SetEnabled(number && *number % 2 == 1);
    float x = (side ? 0.5f - CornerBrick::kSideInset : CornerBrick::kSideInset - 0.5f) * visible;
    corner->gameObject().SetLocalPosition({x, kCornerY, 1});
    corner->color = accent;
  }
  if (engine::SpriteRenderer* light = light_.Get()) {
    light->SetEnabled(draft.light().has_value());
    if (draft.light()) {
      // The pair holds the row first and the column second, the order CellCentre takes.
      engine::Vec2 at =
          FieldLayout::CellCentre(draft.light()->first, draft.light()->second, columns_);
      light->gameObject().SetLocalPosition({at.x, at.y, 1});
      light->color = {1, 0.95f, 0.7f, 0.75f};
    }
  }
  if (engine::SpriteRenderer* cursor = cursor_.Get()) {
    // A cursor outside the grid is hidden, not clamped to the nearest cell.
    cursor->SetEnabled(draft.InGrid(cursorRow, cursorColumn));
    engine::Vec2 at = FieldLayout::CellCentre(float(cursorRow), float(cursorColumn), columns_);
    cursor->gameObject().SetLocalPosition({at.x, at.y, 1});
    cursor->color = {accent.r, accent.g, accent.b, 0.7f};
  }
}

bool MakerGridView::CellAt(engine::Vec2 world, int& row, int& column) const {
  engine::Vec2 origin = FieldLayout::CellCentre(0, 0, columns_);
  // Rounding to the nearest centre gives each cell half a pitch on either side. A point 0.4 of a
  // pitch left of the first centre is still column 0, and one 0.6 left is column -1, which
  // truncation would wrongly turn into 0.
  column = int(std::lround((world.x - origin.x) / FieldLayout::kCellSize));
  // Rows count downwards while world y grows upwards, hence the swapped subtraction. Both outputs
  // are written even when the result is false, so callers must test it before using them.
  row = int(std::lround((origin.y - world.y) / FieldLayout::kCellSize));
  return row >= 0 && row < LevelDraft::kRows && column >= 0 && column < columns_;
}

}  // namespace brickfall
