/*
 * Builds a button from three objects, a tinted background with a play sign and a caption as its
 * children, and wires its press to the scene's ButtonsClicks. That component is looked up at press
 * time, so a scene without one still gets the button, whose press then does nothing.
 */
#include "common/advert_button.hpp"

#include "common/buttons_clicks.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/shadow.hpp"

namespace brickfall {

namespace {
/// The play sign's size and the gap around it, canvas units.
constexpr float kSignSize = 72;
constexpr float kSignInset = 28;
}  // namespace

engine::Button& AddAdvertButton(engine::GameObject& parent, const std::string& name, int reward,
                                const std::string& caption, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size) {
  engine::Scene& scene = parent.scene();
  engine::GameObject& object = scene.CreateObject(name, &parent);
  AddCenteredRect(object, anchor, position, size);
  AddImage(object, UiSprite(object, "button"), kAdvertButtonColor, true);
  auto& button = object.AddComponent<engine::Button>();

  engine::GameObject& sign = scene.CreateObject(name + "-sign", &object);
  AddRect(sign, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kSignInset, 0}, {kSignSize, kSignSize});
  AddImage(sign, UiSprite(sign, "play"), {1, 1, 1, 1});

  engine::GameObject& text = scene.CreateObject(name + "-text", &object);
  // The caption spans the button less the 72 + 28 = 100 units at its left where the sign stands:
  // 100 narrower and moved right by 50, so its right edge stays on the button's.
  AddRect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {(kSignSize + kSignInset) / 2, 0},
          {-(kSignSize + kSignInset), 0});
  AddLabel(text, caption, 54, {1, 1, 1, 1});
  text.AddComponent<engine::Shadow>().color = {0, 0, 0, 0.25f};

  // A Ref, because the handler must check that the button still exists when it runs.
  engine::Ref<engine::Button> self = button.ref<engine::Button>();
  button.AddClickHandler([self, reward] {
    engine::Button* pressed = self.Get();
    ButtonsClicks* clicks = pressed ? ButtonsClicks::Find(pressed->engine()) : nullptr;
    if (!clicks) return;
    clicks->SoundClick();
    clicks->DisableButtonTemporarily(*pressed);
    clicks->WatchRewardVideoAd(reward);
  });
  return button;
}

}  // namespace brickfall
