/*
 * Times two interface jobs on a made-up menu: finding what lies under a point, and animating a
 * whole section as it leaves. BuildMenu creates the canvas, a scroll list and its tiles out of
 * nested Box objects, and returns the section that holds them. The raycast benchmark queries that
 * scene directly, while the animation benchmark puts an Animator on the section and advances it by
 * hand.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animations.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_raycaster.hpp"

namespace {

// Anchors and pivot all sit at (0, 0), so `min` is the offset of the box's own corner from its
// parent's corner. The Image gives each box something to draw.
engine::GameObject& Box(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 min,
                        engine::Vec2 size) {
  engine::GameObject& object = scene.CreateObject("box", &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = min;
  rect.sizeDelta = size;
  object.AddComponent<engine::Image>();
  return object;
}

/// A menu-sized canvas: a scrolling list of `items` level tiles, each with a label and five
/// star images.
engine::GameObject& BuildMenu(engine::Engine& engine, int items) {
  engine.screen().width = 1080;
  engine.screen().height = 1920;
  engine::Scene& scene = engine.scene();
  engine::GameObject& canvas = scene.CreateObject("menu");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& section = Box(scene, canvas, {0, 0}, {1080, 1920});
  engine::GameObject& viewport = Box(scene, section, {40, 200}, {1000, 1400});
  auto& list = viewport.AddComponent<engine::ScrollRect>();
  // The content is 3400 high in a view of 1400; starting it at -2000 lines its far end up with the
  // view's, as -2000 + 3400 = 1400.
  engine::GameObject& content = Box(scene, viewport, {0, -2000}, {1000, 3400});
  list.content = content.GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
  for (int i = 0; i < items; ++i) {
    // Four tiles to a row at steps of 250, leaving gaps of 20: tile 5 lands at (250, 250).
    engine::GameObject& tile =
        Box(scene, content, {float(i % 4) * 250, float(i / 4) * 250}, {230, 230});
    Box(scene, tile, {0, 0}, {230, 40}).AddComponent<engine::TextLabel>();
    for (int star = 0; star < 5; ++star) Box(scene, tile, {float(star) * 40, 180}, {40, 40});
  }
  return section;
}

/// One over-the-interface test, as the paddle makes every frame, on a list of 30 tiles.
void BM_RaycastMenu(benchmark::State& state) {
  engine::Engine engine;
  BuildMenu(engine, int(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    // Sweeps the point across in steps of 7 and returns to 0 after 1001, so the queries meet tiles
    // and gaps alike instead of repeating one spot.
    x = x > 1000 ? 0 : x + 7;
    benchmark::DoNotOptimize(engine::UIRaycaster::Raycast(engine.scene(), {x, 900}));
  }
}
BENCHMARK(BM_RaycastMenu)->Arg(30)->Arg(120);

/// Frames of a section fading out over its whole subtree (the menu's leaving animation).
void BM_AnimateSectionLeave(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::AnimationSystem>());
  engine::GameObject& section = BuildMenu(engine, int(state.range(0)));
  auto& animator = section.AddComponent<engine::Animator>();
  animator.controller = engine::Animations::ShowLeave();
  animator.SetInteger("state", 1);
  float time = 0;
  for (auto _ : state) {
    // Stay inside the clip so every frame writes.
    time += 1.0f / 120;
    // The clip restarts after roughly 36 steps of 1/120 s.
    if (time > 0.3f) {
      time = 0;
      animator.Play("leave");
    }
    // Called directly instead of through a whole engine frame, so only the animator's work is
    // timed.
    animator.Advance(1.0f / 120, 1.0f / 120);
  }
}
BENCHMARK(BM_AnimateSectionLeave)->Arg(30);

}  // namespace
