/*
 * Turns level records into small coloured images under a window. One pass over the records finds
 * the vertical extent, and a second places a piece for each brick or block, measured from the
 * middle of that extent. The pieces share one named container, so a redraw finds and destroys the
 * previous picture as a whole.
 */
#include "maker/level_preview.hpp"

#include <algorithm>

#include "common/brick_palette.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/level_colors.hpp"

namespace brickfall {

namespace {

/// World units across the field a preview shows: the picture area and a little room.
constexpr float kShownWidth = 5.0f;
constexpr const char* kContainer = "preview-pieces";

}  // namespace

void DrawLevelPreview(engine::GameObject& window, float width,
                      const std::vector<LevelObjectData>& records, const LevelData& look) {
  engine::Scene& scene = window.scene();
  if (engine::GameObject* old = window.FindChild(kContainer)) scene.Destroy(*old);
  if (auto* background = window.GetComponent<engine::Image>()) {
    background->color = ToColor(look.bgcolor);
  }
  engine::GameObject& container = scene.CreateObject(kContainer, &window);
  container.AddComponent<engine::RectTransform>().Stretch();

  // Reversed start values: the first counted record replaces both, and with none counted top stays
  // below bottom, so the middle falls back to 0. Records at heights 4 and 1 give 2.5.
  float top = -1e9f;
  float bottom = 1e9f;
  for (const LevelObjectData& record : records) {
    if (record.objType == "LevelLight" || !record.objType) continue;
    top = std::max(top, record.objPosY);
    bottom = std::min(bottom, record.objPosY);
  }
  const float middle = top >= bottom ? 0.5f * (top + bottom) : 0;
  // Canvas units per world unit: a width of 300 gives 60, so a record at x = -1 lands 60 left of
  // centre.
  const float unit = width / kShownWidth;
  const engine::Color accent = ToColor(look.bcolor);
  for (const LevelObjectData& record : records) {
    if (!record.objType) continue;
    const std::string& type = *record.objType;
    const char* sprite = nullptr;
    engine::Color color{1, 1, 1, 1};
    if (type == "NormalBrick") {
      sprite = "brickWhite";
      color = BrickPalette::PreviewColor(record.brickColor.value_or(""));
    } else if (type == "UnbreakableBrick") {
      sprite = "unbreakable-brick";
      color = accent;
    } else if (type == "UnbreakableCircle") {
      sprite = "unbreakable-circle";
      color = accent;
    } else {
      // Other types get no piece, though any but the light still counted towards the extent above.
      continue;
    }
    engine::GameObject& piece = scene.CreateObject("", &container);
    AddCenteredRect(piece, {0.5f, 0.5f}, {record.objPosX * unit, (record.objPosY - middle) * unit},
                    {record.objScaleX * unit, record.objScaleY * unit});
    AddImage(piece, ArtSprite(piece, "bricks", sprite), color);
  }
}

}  // namespace brickfall
