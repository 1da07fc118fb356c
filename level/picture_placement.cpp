/*
 * Converts level pictures in two directions: a picture's cells into scene objects, and an image's
 * pixels into a picture. PlacePicture walks the grid and hands each filled cell to PlaceCell,
 * which sets the tag, position and scale and, for bricks, the colour and hidden capsule.
 * PictureFromImage fills only the legend and the grid, so its pictures carry no light, look or
 * moving rows.
 */
#include "level/picture_placement.hpp"

#include "common/brick_palette.hpp"
#include "engine/core/engine.hpp"
#include "level/field_layout.hpp"
#include "playfield/brick.hpp"
#include "playfield/moving_loop.hpp"

namespace brickfall {

namespace {

using protocol::LevelPicture;
using protocol::MovingRow;
using protocol::PictureCell;

/// Alpha below which a picture pixel counts as empty.
constexpr int kOpaqueAlpha = 128;

// Null means that the row stands still. The first entry wins if a row is listed twice, and the
// pointer is good only as long as the picture's list is.
const MovingRow* MovingRowOf(const LevelPicture& picture, int row) {
  for (const MovingRow& moving : picture.movingRows) {
    if (moving.row == row) return &moving;
  }
  return nullptr;
}

engine::GameObject& PlaceCell(engine::Scene& scene, engine::GameObject& level,
                              const PictureCell& cell, int row, int column, int columns) {
  // Indexed by the number of the cell's kind, so the order must follow the enumeration.
  // PlacePicture skips empty cells, so the blank first tag is not used.
  static const char* const kTags[] = {"", "NormalBrick", "UnbreakableBrick", "UnbreakableCircle"};
  std::string name = "cell-" + std::to_string(row) + "-" + std::to_string(column);
  engine::GameObject& object = scene.CreateObject(name, &level);
  object.SetTag(kTags[int(cell.kind)]);
  engine::Vec2 centre = FieldLayout::CellCentre(float(row), float(column), columns);
  object.SetLocalPosition({centre.x, centre.y, 1});
  object.SetLocalScale({FieldLayout::kBrickScale, FieldLayout::kBrickScale, 1});
  if (cell.kind == PictureCell::Kind::kBrick) {
    object.AddComponent<Brick>().brickColor = cell.brickColor;
    if (cell.capsule) {
      engine::GameObject& capsule = scene.CreateObject("power-up", &object);
      // Position and scale are local to the brick, so the capsule's size on the field is its own
      // scale times the brick's.
      capsule.SetLocalPosition({0, 0, 1});
      float scale = FieldLayout::kHiddenCapsuleScale;
      capsule.SetLocalScale({scale, scale, 1});
    }
  }
  return object;
}

}  // namespace

std::vector<engine::GameObject*> PlacePicture(engine::Scene& scene, const LevelPicture& picture,
                                              engine::GameObject& level) {
  std::vector<engine::GameObject*> placed;
  const int columns = picture.columns();
  if (picture.light) {
    engine::GameObject& anchor = scene.CreateObject("level-light", &level);
    anchor.SetTag("LevelLight");
    // The light is a row and a column that may be fractions: 2.5 and 4 lie between rows 2 and 3 in
    // column 4.
    engine::Vec2 centre =
        FieldLayout::CellCentre(picture.light->first, picture.light->second, columns);
    anchor.SetLocalPosition({centre.x, centre.y, 1});
    anchor.SetLocalScale({1, 1, 1});
    placed.push_back(&anchor);
  }
  for (int row = 0; row < picture.rows(); ++row) {
    const MovingRow* moving = MovingRowOf(picture, row);
    for (int column = 0; column < columns; ++column) {
      auto it = picture.legend.find(picture.grid[std::size_t(row)][std::size_t(column)]);
      // A symbol without a legend entry counts as empty. Pictures from PictureFromImage rely on
      // this, as their '.' is not in the legend.
      if (it == picture.legend.end() || it->second.kind == PictureCell::Kind::kEmpty) continue;
      engine::GameObject& object = PlaceCell(scene, level, it->second, row, column, columns);
      if (moving) {
        // Each object of a moving row gets its own loop with the row's direction and speed.
        auto& loop = object.AddComponent<MovingLoop>();
        loop.goRight = moving->right;
        loop.speed = moving->speed;
      }
      placed.push_back(&object);
    }
  }
  return placed;
}

LevelPicture PictureFromImage(const engine::Bitmap& image) {
  LevelPicture picture;
  std::map<std::string, char> symbols;
  const std::string alphabet = "abcdefghijklmnop";
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* pixel = image.at(x, y);
      if (pixel[3] < kOpaqueAlpha) {
        row += '.';
        continue;
      }
      Rgb8 color{pixel[0], pixel[1], pixel[2]};
      std::string name =
          BrickPalette::NameForAuthoringColor(color).value_or(BrickPalette::NearestName(color));
      // Letters go to brick names, not to pixel colours, so two shades that end at the same name
      // share one. Opaque pixels of names P, P, Q with a gap before Q give "aa.b".
      auto [it, added] = symbols.emplace(name, alphabet[symbols.size()]);
      if (added) {
        PictureCell cell;
        cell.kind = PictureCell::Kind::kBrick;
        cell.brickColor = name;
        picture.legend[it->second] = cell;
      }
      row += it->second;
    }
    picture.grid.push_back(row);
  }
  return picture;
}

}  // namespace brickfall
