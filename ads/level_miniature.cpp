/*
 * Draws a small still picture of a level inside a card. The catalogue record gives the colours and
 * the level file gives the pieces. A first pass over the pieces measures their extent, and a
 * second places them, scaled and centred, as children of the card.
 */
#include "ads/level_miniature.hpp"

#include <algorithm>
#include <optional>

#include "common/brick_palette.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "level/level_file.hpp"
#include "state/level_data.hpp"

namespace brickfall {

namespace {

/// Free border inside the card, canvas units.
constexpr float kMargin = 18;

// Returns a copy, since the list is built for this call and is gone when it ends.
std::optional<LevelData> CatalogueRecord(const std::string& levelId) {
  for (LevelData& level : LevelData::CreateDefaultLevelsData()) {
    if (level.id == levelId) return level;
  }
  return std::nullopt;
}

engine::Color FromBytes(const LevelColor& color) {
  return {color[0] / 255, color[1] / 255, color[2] / 255, 1};
}

bool IsPiece(const LevelObjectData& obj) {
  // The type is optional and is tested before it is read. Both passes below use this check, so
  // they measure and draw the same pieces and may read the type without testing it again.
  return obj.objType && (*obj.objType == "NormalBrick" || *obj.objType == "UnbreakableBrick" ||
                         *obj.objType == "UnbreakableCircle");
}

}  // namespace

bool BuildLevelMiniature(engine::GameObject& card, const std::string& levelId, engine::Vec2 size) {
  std::optional<LevelData> record = CatalogueRecord(levelId);
  // The background is coloured before the file is read, so a card whose level cannot be loaded
  // still gets its level's colour.
  if (auto* background = card.GetComponent<engine::Image>(); background && record) {
    background->color = FromBytes(record->bgcolor);
  }
  auto bytes = card.engine().resources().ReadBytes("levels/" + levelId);
  if (!bytes) return false;
  LevelFileContent content = ReadLevelFile(*bytes);
  if (!content.ok()) return false;

  // The bricks' extent in level units, so the picture fills the card.
  engine::Vec2 low{1e9f, 1e9f};
  // The limits start the wrong way round so that the first piece replaces them. With no pieces,
  // high stays below low.
  engine::Vec2 high{-1e9f, -1e9f};
  for (const LevelObjectData& obj : content.objects) {
    if (!IsPiece(obj)) continue;
    // Positions are centres: a piece at x 2 that is 1 wide reaches from 1.5 to 2.5.
    low = {std::min(low.x, obj.objPosX - obj.objScaleX / 2),
           std::min(low.y, obj.objPosY - obj.objScaleY / 2)};
    high = {std::max(high.x, obj.objPosX + obj.objScaleX / 2),
            std::max(high.y, obj.objPosY + obj.objScaleY / 2)};
  }
  // With no extent there is nothing to draw and the division below would have no valid divisor;
  // this still counts as success.
  if (high.x <= low.x || high.y <= low.y) return true;
  engine::Vec2 room = size - engine::Vec2{2 * kMargin, 2 * kMargin};
  // One scale for both axes keeps the level's proportions, and the smaller one makes it fit. A 280
  // by 410 card leaves 244 by 374, so an extent of 10 by 10 gets min(24.4, 37.4) = 24.4.
  float unit = std::min(room.x / (high.x - low.x), room.y / (high.y - low.y));
  engine::Vec2 middle = (low + high) * 0.5f;

  engine::Scene& scene = card.scene();
  // A level missing from the catalogue gets white, which is used for the unbreakable pieces only;
  // normal bricks take their own colour.
  engine::Color accent = record ? FromBytes(record->bcolor) : engine::Color{1, 1, 1, 1};
  for (const LevelObjectData& obj : content.objects) {
    if (!IsPiece(obj)) continue;
    bool brick = *obj.objType == "NormalBrick";
    engine::GameObject& piece = scene.CreateObject("", &card);
    AddCenteredRect(piece, {0.5f, 0.5f},
                    {(obj.objPosX - middle.x) * unit, (obj.objPosY - middle.y) * unit},
                    {obj.objScaleX * unit, obj.objScaleY * unit});
    if (brick) {
      AddImage(piece, ArtSprite(card, "bricks", "brickWhite"),
               BrickPalette::PreviewColor(obj.brickColor.value_or("")));
    } else {
      const char* sprite =
          *obj.objType == "UnbreakableCircle" ? "unbreakable-circle" : "unbreakable-brick";
      AddImage(piece, ArtSprite(card, "bricks", sprite), accent);
    }
  }
  return true;
}

}  // namespace brickfall
