/*
 * Sets up the shared frame of a dialog, with backdrop, panel and show animation, and supplies the
 * handler that closes it. The caller fills the returned panel and attaches the handler to a button
 * of its own, since the frame has no close button.
 */
#include "common/dialog_frame.hpp"

#include "common/buttons_clicks.hpp"
#include "common/calm_motion.hpp"
#include "common/canvas_order.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace brickfall {

engine::GameObject& BuildDialogFrame(engine::GameObject& root, const std::string& name,
                                     engine::Vec2 size, engine::Color color) {
  engine::Scene& scene = root.scene();
  root.AddComponent<engine::Canvas>().sortingOrder = CanvasOrder::kWindow;
  root.AddComponent<engine::RectTransform>();

  engine::GameObject& dim = scene.CreateObject(name + "-dim", &root);
  dim.AddComponent<engine::RectTransform>().Stretch();
  AddImage(dim, {}, {0.1f, 0.06f, 0.16f, 0.55f}, true);

  engine::GameObject& panel = scene.CreateObject(name + "-panel", &root);
  AddCenteredRect(panel, {0.5f, 0.5f}, {0, 0}, size);
  AddImage(panel, UiSprite(panel, "panel"), color, true);
  auto& animator = panel.AddComponent<engine::Animator>();
  engine::Animations::ShowLeaveStyle slide;
  slide.fade = false;
  animator.controller = engine::Animations::ShowLeave(CalmMotion::Style(root.engine(), slide));
  // Unscaled time lets the panel come in even while the game's time is stopped.
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
  return panel;
}

std::function<void()> CloseDialogClick(engine::GameObject& root) {
  engine::Ref<engine::GameObject> dialog = root.ref();
  return [dialog] {
    engine::GameObject* window = dialog.Get();
    // A further click on a dialog already closed stops here; otherwise it would take a second
    // entry off the back stack.
    if (!window || !window->alive()) return;
    if (ButtonsClicks* clicks = ButtonsClicks::Find(window->engine())) {
      clicks->SoundClick();
      clicks->RevertAndroidBackAction();
    }
    // Destruction does not depend on ButtonsClicks: in a scene without it the dialog still closes,
    // silently.
    window->scene().Destroy(*window);
  };
}

}  // namespace brickfall
