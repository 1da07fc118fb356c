/*
 * Builds a button from two objects, an image that takes the pointer and a stretched caption inside
 * it, and wraps the caller's action in a click handler that first looks up the scene's
 * ButtonsClicks.
 */
#include "common/caption_button.hpp"

#include <utility>

#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/shadow.hpp"

namespace brickfall {

engine::Button& AddCaptionButton(engine::GameObject& parent, const std::string& name,
                                 const std::string& text, engine::Color color,
                                 engine::Vec2 position, engine::Vec2 size,
                                 std::function<void(ButtonsClicks&)> action) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& object = scene.CreateObject(name, &parent);
  AddRect(object, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, position, size);
  AddImage(object, UiSprite(object, "button"), color, true);
  auto& button = object.AddComponent<engine::Button>();

  engine::GameObject& caption = scene.CreateObject(name + "-text", &object);
  caption.AddComponent<engine::RectTransform>().Stretch();
  // The caption scales with the button: a height of 120 gives a font size of 48.
  AddLabel(caption, text, size.y * 0.4f, {1, 1, 1, 1});
  caption.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.3f};

  // The handler keeps a Ref instead of the local reference, so it can tell when the button is
  // gone.
  engine::Ref<engine::Button> self = button.ref<engine::Button>();
  button.AddClickHandler([self, action = std::move(action)] {
    engine::Button* pressed = self.Get();
    ButtonsClicks* clicks = pressed ? ButtonsClicks::Find(pressed->engine()) : nullptr;
    if (!clicks) return;
    // Locked before the action runs, so that a quick second press does not start it twice.
    clicks->DisableButtonTemporarily(*pressed);
    clicks->SoundClick();
    action(*clicks);
  });
  return button;
}

}  // namespace brickfall
