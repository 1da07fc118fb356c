#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

class MainMenuUI;

/// Shared pieces of the menu canvas. Sizes and places are canvas units (1080 × 1920).
struct MenuLook {
  static constexpr engine::Color kInk{0.31f, 0.24f, 0.38f, 1};
  static constexpr engine::Color kBackButton{0.62f, 0.55f, 0.95f, 1};
  /// Width of the column the sections' content stands in.
  static constexpr float kColumnWidth = 1080;
  /// Height of a section's header (back button and title).
  static constexpr float kHeaderHeight = 200;
};

/// What a menu button does when pressed, after the menu's click sound.
using MenuAction = std::function<void(MainMenuUI&)>;

/// A section of the menu: a rectangle over the whole canvas with an animator that shows it and
/// plays its leaving animation on "state" = 1.
engine::GameObject& AddSection(engine::GameObject& canvas, const std::string& name, bool active);

/// A section's content column: stretched over the section's height, centred.
engine::GameObject& AddColumn(engine::GameObject& section, const std::string& name);

/// A button `name` with `sprite` tinted `color`, `size` canvas units centred on the point
/// `anchor` of its parent moved by `position`; pressing it clicks and runs `action`.
engine::Button& AddMenuButton(engine::GameObject& parent, const std::string& name,
                              const std::string& sprite, engine::Color color, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size,
                              engine::Ref<MainMenuUI> menu, MenuAction action);

/// A section header at the top of `column`: a back button on the left and a centred title.
struct MenuHeader {
  engine::Button* back = nullptr;
  engine::TextLabel* title = nullptr;
};
MenuHeader AddHeader(engine::GameObject& column, const std::string& prefix,
                     const std::string& title, engine::Ref<MainMenuUI> menu, MenuAction back);

/// A vertical list under the header of `parent`: a clipping viewport that catches drags, and a
/// content rectangle hanging from its top that scrolls back to the top whenever it is shown.
struct MenuList {
  engine::GameObject* viewport = nullptr;
  engine::GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
};
MenuList AddList(engine::GameObject& parent, const std::string& name, float contentHeight);

/// A thin scroll bar along the right edge of `parent`, below the header.
engine::Scrollbar& AddMenuScrollbar(engine::GameObject& parent, const std::string& name);

}  // namespace brickfall
