/*
 * Builds the menu section that lists the levels of a pack. The default catalogue is split by the
 * first letter of the level ids, and every pack gets its own hidden list with a grid of tiles. The
 * lists share one column and one scrollbar. The finished section, lists, title, back button and
 * scrollbar are handed to MainMenuUI.
 */
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "menu/level_item.hpp"
#include "menu/level_item_template.hpp"
#include "menu/leveltem_visibility_checker.hpp"
#include "menu/main_menu_sections.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/menu_parts.hpp"
#include "menu/ui_trigger_area.hpp"
#include "state/level_data.hpp"

namespace brickfall {

namespace {

constexpr int kColumns = 3;
/// Distance between neighbouring tiles, canvas units.
constexpr engine::Vec2 kTilePitch{LevelTile::kSize.x + 16, LevelTile::kSize.y + 24};
constexpr float kGridTop = 16;

/// The ids of the catalogue's levels whose first character is `letter`, in catalogue order.
std::vector<std::string> PackLevelIds(const std::vector<LevelData>& catalogue, char16_t letter) {
  std::vector<std::string> ids;
  for (const LevelData& level : catalogue) {
    // The cast through unsigned char keeps a byte above 127 from turning negative and widening to
    // a different letter.
    if (!level.id.empty() && char16_t(static_cast<unsigned char>(level.id[0])) == letter) {
      ids.push_back(level.id);
    }
  }
  return ids;
}

/// The list of one pack: its visible area and the grid of its level items.
engine::GameObject& BuildLevelList(engine::GameObject& column, const std::string& pack,
                                   const std::vector<std::string>& ids, engine::Scrollbar& bar) {
  engine::Scene& scene = column.scene();
  engine::GameObject& list = scene.CreateObject(pack + "-pack", &column);
  list.AddComponent<engine::RectTransform>().Stretch();
  list.SetActive(false);

  // Rounds up so a partly filled row counts: 7 levels give (7 + 2) / 3 = 3 rows, and none give 0.
  int rows = (int(ids.size()) + kColumns - 1) / kColumns;
  // Three rows need 2 × 16 + 3 × 494 = 1514 units.
  MenuList view = AddList(list, pack + "-levels", kGridTop * 2 + float(rows) * kTilePitch.y);
  view.scroll->SetVerticalScrollbar(bar);

  // Tiles show their previews while they overlap this area.
  engine::GameObject& area = scene.CreateObject(pack + "-visible-area", view.viewport);
  area.SetTag(LeveltemVisibilityChecker::kVisibleAreaTag);
  area.AddComponent<engine::RectTransform>().Stretch();
  area.AddComponent<engine::BoxCollider2D>().isTrigger = true;
  area.AddComponent<UiTriggerArea>();
  // Drawn before the tiles: the area has no graphics, but keep the tiles last.
  area.SetSiblingIndex(0);

  engine::ObjectTemplate tile = scene.engine().resources().Template("menu/level-item");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    // Fills row by row, with y going down from the top. Tile 4 is in column 1 of row 1, at (352,
    // -510).
    engine::Vec2 at{float(i % kColumns) * kTilePitch.x,
                    -kGridTop - float(i / kColumns) * kTilePitch.y};
    scene.Instantiate(tile, view.content, [&](engine::GameObject& item) {
      item.SetName("level-" + id);
      // The id has to be there before the tile's OnStart, which looks up the record and the number
      // by it. The template is sure to have a LevelItem and a rectangle, so neither is checked.
      item.GetComponent<LevelItem>()->levelID = id;
      item.GetComponent<engine::RectTransform>()->anchoredPosition = at;
    });
  }
  return list;
}

}  // namespace

void BuildLevelsSection(engine::GameObject& canvas, MainMenuUI& menu) {
  engine::GameObject& section = AddSection(canvas, "third-section", false);
  engine::GameObject& column = AddColumn(section, "levels-content");
  MenuHeader header = AddHeader(column, "levels", "", menu.ref<MainMenuUI>(),
                                [](MainMenuUI& ui) { ui.GoBackToLevelPacks(); });
  engine::Scrollbar& bar = AddMenuScrollbar(column, "levels-scrollbar");

  std::vector<LevelData> catalogue = LevelData::CreateDefaultLevelsData();
  // The lists enter menu.packs in the order of PackLetters, so an index means the same pack in
  // both.
  for (const auto& [letter, pack] : MainMenuUI::PackLetters()) {
    engine::GameObject& list = BuildLevelList(column, pack, PackLevelIds(catalogue, letter), bar);
    menu.packs.push_back(list.ref());
  }

  menu.Seccion3 = section.ref();
  menu.seccion3PackTitle = header.title->ref<engine::TextLabel>();
  menu.seccion3BackButton = header.back->ref<engine::Button>();
  menu.packScrollBar = bar.ref<engine::Scrollbar>();
}

}  // namespace brickfall
