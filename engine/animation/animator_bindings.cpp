/*
 * Connects a controller's tracks to live objects and writes animated values to them in a way that
 * can be undone. Bind looks up objects and graphics once and records their original values; Apply
 * computes each pose from those values, and Restore puts them back. All states share one entry per
 * object and per graphic, so a change of state does not take an animated value for an original.
 * Entries hold handles, and one whose object is gone is skipped.
 */
#include "engine/animation/animator_bindings.hpp"

#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

// Clear comes first because it undoes the old animation; otherwise an image faded to 0.4 would be
// recorded with 0.4 as its original alpha. Descendants added or renamed later are not seen until
// the next Bind.
void AnimatorBindings::Bind(GameObject& root, const AnimatorController& controller) {
  Clear();
  for (const AnimatorState& state : controller.states()) {
    std::vector<TrackBinding> bindings;
    for (const AnimationClip::Track& track : state.clip.tracks()) {
      TrackBinding binding;
      GameObject* object = track.path.empty() ? &root : root.FindDescendant(track.path);
      if (object) {
        binding.target = TargetOf(*object);
        if (track.property == AnimationClip::Property::kAlpha ||
            track.property == AnimationClip::Property::kTint) {
          CollectGraphics(*object, track.children, binding.graphics);
        }
      }
      // Added even when the object was not found, so that index i here stays the index of the
      // clip's track i.
      bindings.push_back(std::move(binding));
    }
    tracks_.push_back(std::move(bindings));
  }
}

// Returns an index, not a pointer, because `targets_` may move its elements as it grows.
int AnimatorBindings::TargetOf(GameObject& object) {
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].object.Is(&object)) return int(i);
  }
  Target target;
  target.object = object.ref();
  if (RectTransform* rect = object.GetComponent<RectTransform>())
    target.rect = rect->ref<RectTransform>();
  target.baseScale = object.localScale();
  targets_.push_back(target);
  return int(targets_.size()) - 1;
}

Vec2 AnimatorBindings::PositionOf(const Target& target) {
  if (const RectTransform* rect = target.rect.Get()) return rect->anchoredPosition;
  const GameObject* object = target.object.Get();
  return object ? object->localPosition().xy() : Vec2{};
}

// Animation is flat: the z of an object without a rectangle is kept.
void AnimatorBindings::SetPosition(Target& target, Vec2 position) {
  if (RectTransform* rect = target.rect.Get()) {
    rect->anchoredPosition = position;
  } else if (GameObject* object = target.object.Get()) {
    Vec3 local = object->localPosition();
    object->SetLocalPosition({position.x, position.y, local.z});
  }
}

void AnimatorBindings::CollectGraphics(GameObject& object, bool children, std::vector<int>& out) {
  auto add = [&](GameObject& at) {
    for (Image* image : at.GetComponents<Image>())
      out.push_back(GraphicOf(*image, GraphicKind::kImage));
    for (SpriteRenderer* sprite : at.GetComponents<SpriteRenderer>()) {
      out.push_back(GraphicOf(*sprite, GraphicKind::kSprite));
    }
    for (TextLabel* text : at.GetComponents<TextLabel>())
      out.push_back(GraphicOf(*text, GraphicKind::kText));
    for (Shadow* shadow : at.GetComponents<Shadow>()) {
      out.push_back(GraphicOf(*shadow, GraphicKind::kShadow));
    }
  };
  if (!children) {
    add(object);
    return;
  }
  // Walks the subtree with its own stack. The visiting order does not matter, since the result is
  // only a set of indices to colour.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    add(*at);
    for (const auto& child : at->children()) stack.push_back(child.get());
  }
}

int AnimatorBindings::GraphicOf(Component& component, GraphicKind kind) {
  for (std::size_t i = 0; i < graphics_.size(); ++i) {
    if (graphics_[i].component.Is(&component)) return int(i);
  }
  Graphic graphic{component.ref(), kind, {}, false, false};
  // Filled in after construction because ColorOf needs the component and its kind. The kind
  // selects the cast there and in SetColor, so it must match the component's real class.
  graphic.base = ColorOf(graphic);
  graphics_.push_back(graphic);
  return int(graphics_.size()) - 1;
}

Color AnimatorBindings::ColorOf(const Graphic& graphic) {
  Component* component = graphic.component.Get();
  if (!component) return {};
  switch (graphic.kind) {
    case GraphicKind::kImage:
      return static_cast<Image*>(component)->color;
    case GraphicKind::kSprite:
      return static_cast<SpriteRenderer*>(component)->color;
    case GraphicKind::kText:
      return static_cast<TextLabel*>(component)->color;
    case GraphicKind::kShadow:
      return static_cast<Shadow*>(component)->color;
  }
  return {};
}

void AnimatorBindings::SetColor(Graphic& graphic, Color color) {
  Component* component = graphic.component.Get();
  if (!component) return;
  switch (graphic.kind) {
    case GraphicKind::kImage:
      static_cast<Image*>(component)->color = color;
      return;
    case GraphicKind::kSprite:
      static_cast<SpriteRenderer*>(component)->color = color;
      return;
    case GraphicKind::kText:
      static_cast<TextLabel*>(component)->color = color;
      return;
    case GraphicKind::kShadow:
      static_cast<Shadow*>(component)->color = color;
      return;
  }
}

void AnimatorBindings::Apply(int state, const AnimationClip& clip, float time) {
  if (state < 0 || std::size_t(state) >= tracks_.size()) return;
  const auto& bindings = tracks_[std::size_t(state)];
  const auto& tracks = clip.tracks();
  for (std::size_t i = 0; i < tracks.size() && i < bindings.size(); ++i) {
    const AnimationClip::Track& track = tracks[i];
    const TrackBinding& binding = bindings[i];
    // Activity is left to SetActive, which RunKeys calls once per key. Writing it with every pose
    // would override other code that switches the object.
    if (binding.target < 0 || track.property == AnimationClip::Property::kActive) continue;
    Target& target = targets_[std::size_t(binding.target)];
    GameObject* object = target.object.Get();
    if (!object) continue;
    std::array<float, 4> value = AnimationClip::Sample(track, time);
    switch (track.property) {
      case AnimationClip::Property::kOffset: {
        Vec2 current = PositionOf(target);
        // A position other than the one last written means that other code moved the object, and
        // the base follows it. Written 120 with offset 20, then moved to 150: the base becomes
        // 130, and a new offset of 10 gives 140. If nothing moved it, the base is kept, so
        // rounding errors do not build up.
        if (!target.moved || current != target.written) target.base = current - target.offset;
        target.offset = {value[0], value[1]};
        target.written = target.base + target.offset;
        target.moved = true;
        SetPosition(target, target.written);
        break;
      }
      case AnimationClip::Property::kScale:
        target.scaled = true;
        // Computed from the scale at binding, not the current one, so factors do not multiply from
        // frame to frame: base 2 with factor 1.25 gives 2.5 each time. A scale set by other code
        // meanwhile is overwritten.
        object->SetLocalScale(
            {target.baseScale.x * value[0], target.baseScale.y * value[1], target.baseScale.z});
        break;
      case AnimationClip::Property::kAlpha:
        for (int index : binding.graphics) {
          Graphic& graphic = graphics_[std::size_t(index)];
          graphic.faded = true;
          // Keeps the current red, green and blue, so a colour change by other code survives a
          // fade. The alpha comes from the original: 0.8 with factor 0.5 gives 0.4.
          SetColor(graphic, ColorOf(graphic).WithAlpha(graphic.base.a * value[0]));
        }
        break;
      case AnimationClip::Property::kTint:
        for (int index : binding.graphics) {
          Graphic& graphic = graphics_[std::size_t(index)];
          graphic.tinted = true;
          // Replaces alpha too, so when one clip has both tint and alpha tracks on a graphic, the
          // later track decides its alpha.
          SetColor(graphic, {value[0], value[1], value[2], value[3]});
        }
        break;
      case AnimationClip::Property::kActive:
        break;
    }
  }
}

// Unlike the other properties, activity is not recorded, and Restore does not bring it back.
void AnimatorBindings::SetActive(int state, std::size_t track, bool active) {
  if (state < 0 || std::size_t(state) >= tracks_.size()) return;
  const auto& bindings = tracks_[std::size_t(state)];
  if (track >= bindings.size() || bindings[track].target < 0) return;
  if (GameObject* object = targets_[std::size_t(bindings[track].target)].object.Get()) {
    object->SetActive(active);
  }
}

// Undoes only what the flags say was changed, then clears them, so a second call without an Apply
// in between changes nothing. The recorded scales and colours stay for the next Apply.
void AnimatorBindings::Restore() {
  for (Target& target : targets_) {
    GameObject* object = target.object.Get();
    if (object && target.moved) {
      Vec2 current = PositionOf(target);
      // An object still where it was put gets its exact base back. One moved by other code loses
      // only the offset: at 150 with offset 20 it ends at 130.
      SetPosition(target, current == target.written ? target.base : current - target.offset);
    }
    target.moved = false;
    target.offset = {};
    if (object && target.scaled) object->SetLocalScale(target.baseScale);
    target.scaled = false;
  }
  for (Graphic& graphic : graphics_) {
    // Tint is tested first because its full restore also covers the alpha; a graphic that was only
    // faded keeps its current red, green and blue.
    if (graphic.tinted) {
      SetColor(graphic, graphic.base);
    } else if (graphic.faded) {
      SetColor(graphic, ColorOf(graphic).WithAlpha(graphic.base.a));
    }
    graphic.faded = graphic.tinted = false;
  }
}

void AnimatorBindings::Clear() {
  // Must run before the lists are emptied, since they hold the only record of the original values.
  Restore();
  targets_.clear();
  graphics_.clear();
  tracks_.clear();
}

}  // namespace engine
