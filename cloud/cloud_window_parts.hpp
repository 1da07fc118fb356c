#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The look of the cloud save's dialogs. Sizes and places are canvas units (1080 × 1920);
/// vertical places are from the centre of the parent, up positive.
struct CloudLook {
  static constexpr engine::Color kPanel{1, 0.97f, 0.93f, 1};
  static constexpr engine::Color kInk{0.27f, 0.21f, 0.33f, 1};
  static constexpr engine::Color kSoftInk{0.27f, 0.21f, 0.33f, 0.7f};
  static constexpr engine::Color kSky{0.45f, 0.66f, 0.98f, 1};
  static constexpr engine::Color kGreen{0.38f, 0.8f, 0.52f, 1};
  static constexpr engine::Color kViolet{0.62f, 0.55f, 0.95f, 1};
  static constexpr engine::Color kRed{0.95f, 0.45f, 0.45f, 1};
  static constexpr engine::Color kGrey{0.62f, 0.6f, 0.68f, 1};
  static constexpr float kTitleHeight = 170;
  static constexpr float kButtonWidth = 720;
  static constexpr float kButtonHeight = 124;
};

/// A dialog on `root`: a canvas over the menu, a dimmed backdrop that catches the pointer, and a
/// panel of `size` that slides in, titled `title` beside a cloud. Returns the panel.
engine::GameObject& BuildCloudDialog(engine::GameObject& root, const std::string& name,
                                     const std::string& title, engine::Vec2 size);

/// One of the panel's screens: the panel below its title, inactive until shown.
engine::GameObject& AddCloudScreen(engine::GameObject& panel, const std::string& name);

/// A text `height` units high centred at `y`, as wide as its parent less a margin.
engine::TextLabel& AddCloudText(engine::GameObject& parent, const std::string& name,
                                const std::string& text, float y, float fontSize, bool bold = false,
                                float height = 0);

/// A button with a caption, centred at (`x`, `y`); pressing it plays the click and runs `click`.
engine::Button& AddCloudButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, engine::Color color, engine::Vec2 at,
                               engine::Vec2 size, std::function<void()> click);

/// An icon of the "ui" atlas, `size` square, centred at `y`.
engine::GameObject& AddCloudIcon(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite, float y, float size,
                                 engine::Color color);

}  // namespace brickfall
