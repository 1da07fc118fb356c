/*
 * Registers the builders of the level flow's windows and overlays under the names that other code
 * asks for. Three small overlays are built here: a widening ring, a fade to black and an invisible
 * input blocker. Each starts with AddCanvas, which sets its layer and whether it takes the
 * pointer, and then adds one child image. The two larger windows are built elsewhere and only
 * registered from here.
 */
#include "flow/flow_templates.hpp"

#include <memory>

#include "common/canvas_order.hpp"
#include "common/template_parts.hpp"
#include "common/ui_parts.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "flow/level_complete_window.hpp"
#include "flow/widening_ring.hpp"

namespace brickfall {

namespace {

/// Real time the scene-change fade takes to reach black, seconds.
constexpr float kFadeSeconds = 0.5f;

// Gives the root its canvas and rect. The ring passes false for `receivesPointer` because it is
// only decoration; the fade and the blocker pass true so that they can take input.
engine::Canvas& AddCanvas(engine::GameObject& root, int sortingOrder, bool receivesPointer) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.receivesPointer = receivesPointer;
  root.AddComponent<engine::RectTransform>();
  return canvas;
}

void BuildCircleWave(engine::GameObject& root) {
  AddCanvas(root, CanvasOrder::kStarWave, false);
  engine::GameObject& ring = root.scene().CreateObject("circle-wave", &root);
  AddCenteredRect(ring, {0.5f, 0.5f}, {0, 0}, {70, 70});
  AddImage(ring, ArtSprite(ring, "field", "circle-wave"), {1, 0.93f, 0.55f, 0.9f});
  ring.AddComponent<WideningRing>();
}

std::shared_ptr<const engine::AnimatorController> FadeToBlack() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip fade;
  // Alpha runs from 0 at the start to 1 at 0.5 s, so the black cover begins unseen.
  fade.Alpha({{0, 0}, {kFadeSeconds, 1}});
  controller->AddState("fade", std::move(fade));
  return controller;
}

void BuildFadeInScene(engine::GameObject& root) {
  AddCanvas(root, CanvasOrder::kFade, true);
  engine::GameObject& cover = root.scene().CreateObject("fade-cover", &root);
  cover.AddComponent<engine::RectTransform>().Stretch();
  AddImage(cover, {}, {0, 0, 0, 1}, true);
  auto& animator = cover.AddComponent<engine::Animator>();
  animator.controller = FadeToBlack();
  // Real time keeps the fade at half a second even when the game clock is slowed.
  animator.updateMode = engine::Animator::UpdateMode::kUnscaledTime;
}

void BuildEmptyCanvas(engine::GameObject& root) {
  AddCanvas(root, CanvasOrder::kInputBlocker, true);
  engine::GameObject& blocker = root.scene().CreateObject("input-blocker", &root);
  blocker.AddComponent<engine::RectTransform>().Stretch();
  // Zero alpha keeps the stretched image invisible while it still covers the whole canvas.
  AddImage(blocker, {}, {0, 0, 0, 0}, true);
}

}  // namespace

void RegisterFlowTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("ui/level-complete", BuildLevelCompleteWindow);
  resources.RegisterTemplate("ui/circle-wave", BuildCircleWave);
  resources.RegisterTemplate("ui/fade-in-scene", BuildFadeInScene);
  resources.RegisterTemplate("ui/empty-canvas", BuildEmptyCanvas);
  RegisterContinueWindowTemplate(resources);
}

}  // namespace brickfall
