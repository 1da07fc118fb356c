/*
 * Assembles a button from a tinted panel, an optional caption child and a click handler. The
 * caption's object name is derived from the button's, and that name is the only link by which the
 * label is found again later.
 */
#include "maker/maker_button.hpp"

#include <algorithm>

#include "common/buttons_clicks.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/shadow.hpp"

namespace brickfall {

engine::Button& AddMakerButton(engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Color color, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size,
                               std::function<void()> action, float fontSize) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& object = scene.CreateObject(name, &parent);
  AddCenteredRect(object, anchor, position, size);
  AddImage(object, UiSprite(object, size.x > 2.2f * size.y ? "panel-wide" : "panel"), color, true);
  if (!text.empty()) {
    engine::GameObject& caption = scene.CreateObject(name + "-caption", &object);
    AddRect(caption, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0});
    AddLabel(caption, text, fontSize, {1, 1, 1, 1});
    caption.AddComponent<engine::Shadow>().color = {0.2f, 0.1f, 0.25f, 0.35f};
  }
  auto& button = object.AddComponent<engine::Button>();
  // The handler keeps the engine pointer and looks the click player up at each press, so the
  // action still runs when there is none. The action must not be empty, since calling an empty
  // std::function throws.
  engine::Engine* engine = &scene.engine();
  button.AddClickHandler([engine, action = std::move(action)] {
    if (ButtonsClicks* clicks = ButtonsClicks::Find(*engine)) clicks->SoundClick();
    action();
  });
  return button;
}

float FittedFontSize(const std::string& text, float width, float largest, float smallest) {
  constexpr float kCharacterWidth = 0.5f;
  if (text.empty()) return largest;
  // Ten characters in a width of 200 give 40; twenty give 20, raised to a smallest of 28. The
  // inner min keeps the lower bound from passing the upper, which std::clamp requires.
  return std::clamp(width / (kCharacterWidth * float(text.size())), std::min(smallest, largest),
                    largest);
}

engine::TextLabel* MakerButtonLabel(engine::Button& button) {
  engine::GameObject* caption =
      button.gameObject().FindChild(button.gameObject().name() + "-caption");
  return caption ? caption->GetComponent<engine::TextLabel>() : nullptr;
}

}  // namespace brickfall
