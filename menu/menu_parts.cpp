/*
 * Builds the pieces that the menu's sections are put together from: the animated section, its
 * column, and the header, list, scroll bar and buttons inside. Each function creates objects under
 * the parent it is given and returns references or plain pointers to them, for the caller to fill
 * in and connect. The header, list and scroll bar take their places from the same header height
 * and bottom margin, so they line up only when they share a parent.
 */
#include "menu/menu_parts.hpp"

#include "common/calm_motion.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/shadow.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/scroll_area_scroll_top.hpp"
#include "menu/scrollbar_handle.hpp"

namespace brickfall {

namespace {

/// Gap between the list and the bottom of the screen, canvas units. The section's layout moves
/// its column down by kSectionContentPosition, so the list ends that much higher in the column.
constexpr float kListGap = 40;
// 40 - (-85) = 125: the list ends 125 above the column's bottom, and once the column has moved
// down by 85 the gap left on screen is 40.
constexpr float kListBottom = kListGap - MainMenuUI::kSectionContentPosition.y;
/// Room the list leaves on each side of the column.
constexpr float kListSide = 20;
constexpr float kScrollbarWidth = 12;

}  // namespace

// The animator sits on the section object itself, where MainMenuUI looks for it when it sets
// "state" to start the leaving animation.
engine::GameObject& AddSection(engine::GameObject& canvas, const std::string& name, bool active) {
  engine::GameObject& section = canvas.scene().CreateObject(name, &canvas);
  section.AddComponent<engine::RectTransform>().Stretch();
  section.AddComponent<engine::Animator>().controller =
      engine::Animations::ShowLeave(CalmMotion::Style(canvas.engine()));
  section.SetActive(active);
  return section;
}

// The column starts at offset 0; MainMenuUI::ApplySectionLayout later puts it at
// kSectionContentPosition, provided it is the section's first child.
engine::GameObject& AddColumn(engine::GameObject& section, const std::string& name) {
  engine::GameObject& column = section.scene().CreateObject(name, &section);
  AddRect(column, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {MenuLook::kColumnWidth, 0});
  return column;
}

engine::Button& AddMenuButton(engine::GameObject& parent, const std::string& name,
                              const std::string& sprite, engine::Color color, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size,
                              engine::Ref<MainMenuUI> menu, MenuAction action) {
  engine::GameObject& object = parent.scene().CreateObject(name, &parent);
  AddCenteredRect(object, anchor, position, size);
  AddImage(object, UiSprite(object, sprite), color, true);
  auto& button = object.AddComponent<engine::Button>();
  // The handler keeps a Ref to the menu, so a press after the menu is gone does nothing. The
  // action must not be empty, because calling an empty std::function throws.
  button.AddClickHandler([menu, action = std::move(action)] {
    MainMenuUI* ui = menu.Get();
    if (!ui) return;
    ui->SoundClick();
    action(*ui);
  });
  return button;
}

MenuHeader AddHeader(engine::GameObject& column, const std::string& prefix,
                     const std::string& title, engine::Ref<MainMenuUI> menu, MenuAction back) {
  engine::Scene& scene = column.scene();
  engine::GameObject& header = scene.CreateObject(prefix + "-header", &column);
  AddRect(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, MenuLook::kHeaderHeight});

  MenuHeader result;
  // Centred 110 from the left edge and 136 wide, the button covers 42 to 178.
  result.back = &AddMenuButton(header, prefix + "-back-button", "panel", MenuLook::kBackButton,
                               {0, 0.5f}, {110, 0}, {136, 136}, std::move(menu), std::move(back));
  engine::GameObject& arrow =
      scene.CreateObject(prefix + "-back-arrow", &result.back->gameObject());
  AddCenteredRect(arrow, {0.5f, 0.5f}, {0, 0}, {96, 96});
  AddImage(arrow, UiSprite(arrow, "back-arrow"), {1, 1, 1, 1});

  engine::GameObject& text = scene.CreateObject(prefix + "-title", &header);
  // The title is 360 narrower than the header, 180 on each side, so its rectangle starts just past
  // the back button's right edge at 178 and still stays centred.
  AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-360, 0});
  result.title = &AddLabel(text, title, 72, MenuLook::kInk);
  text.AddComponent<engine::Shadow>().color = {1, 1, 1, 0.7f};
  return result;
}

MenuList AddList(engine::GameObject& parent, const std::string& name, float contentHeight) {
  engine::Scene& scene = parent.scene();
  MenuList list;
  engine::GameObject& viewport = scene.CreateObject(name + "-viewport", &parent);
  // The sizes are differences from the parent's. In a column of 1080 × 1920 the width is 1080 - 40
  // = 1040 and the height 1920 - 200 - 125 = 1595, running from 200 below the top to 125 above the
  // bottom.
  AddRect(viewport, {0, 0}, {1, 1}, {0.5f, 1}, {0, -MenuLook::kHeaderHeight},
          {-2 * kListSide, -MenuLook::kHeaderHeight - kListBottom});
  AddImage(viewport, {}, {0, 0, 0, 0}, true);  // catches drags between the entries
  viewport.AddComponent<engine::RectMask2D>();
  list.scroll = &viewport.AddComponent<engine::ScrollRect>();

  engine::GameObject& content = scene.CreateObject(name + "-content", &viewport);
  // Anchored and pivoted at the viewport's top edge, so a larger contentHeight extends the list
  // downwards. This call must precede the lookup of the RectTransform below, whose result is used
  // without a null check.
  AddRect(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight});
  content.AddComponent<ScrollAreaScrollTop>();
  list.scroll->content =
      content.GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
  list.viewport = &viewport;
  list.content = &content;
  return list;
}

engine::Scrollbar& AddMenuScrollbar(engine::GameObject& parent, const std::string& name) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& bar = scene.CreateObject(name, &parent);
  // The bar covers 4 to 16 units from the right edge, inside the 20 that the list leaves free. It
  // is 1920 - 200 - 125 - 40 = 1555 high in a 1920 column, 20 short of the list at both ends.
  AddRect(bar, {1, 0}, {1, 1}, {1, 1}, {-4, -MenuLook::kHeaderHeight - 20},
          {kScrollbarWidth, -MenuLook::kHeaderHeight - kListBottom - 40});
  AddImage(bar, UiSprite(bar, "panel"), {0.31f, 0.24f, 0.38f, 0.12f});
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  engine::GameObject& handle = scene.CreateObject(name + "-handle", &bar);
  auto& handleRect = handle.AddComponent<engine::RectTransform>();
  AddImage(handle, UiSprite(handle, "panel"), {0.31f, 0.24f, 0.38f, 0.45f});
  // The handle gets no place or size here; its rectangle is handed to ScrollbarHandle on the bar.
  // Nor is the bar tied to a list, which is left to the caller through the returned Scrollbar.
  bar.AddComponent<ScrollbarHandle>().handle = handleRect.ref<engine::RectTransform>();
  return scrollbar;
}

}  // namespace brickfall
