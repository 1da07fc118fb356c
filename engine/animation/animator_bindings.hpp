#pragma once

#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class AnimatorController;
class Component;
class GameObject;
class RectTransform;

/// The objects and graphics that an animator's clips move, found once when the animator is
/// bound, with the values they had then: the offsets already added, the scales and colours to
/// multiply and to put back. Graphics added to a subtree later are not animated until the
/// animator is bound again.
class AnimatorBindings {
 public:
  /// Finds the targets of every track of every state of `controller` under `root`.
  void Bind(GameObject& root, const AnimatorController& controller);
  /// Writes the values of `clip` (the clip of state `state`) at clip time `time` (seconds).
  /// Active tracks are not written here; see SetActive.
  void Apply(int state, const AnimationClip& clip, float time);
  /// Activates or deactivates the target of track `track` of state `state`.
  void SetActive(int state, std::size_t track, bool active);
  /// Takes the offsets back out and puts back the bound scales and colours; activity flags
  /// stay as the clips left them.
  void Restore();
  /// Restores and forgets every target.
  void Clear();

 private:
  struct Target {
    Ref<GameObject> object;
    Ref<RectTransform> rect;
    /// The offset applied, the position without it, and the position last written; while the
    /// object stays where it was written the base is exact, else it follows the object.
    Vec2 offset;
    Vec2 base;
    Vec2 written;
    bool moved = false;
    Vec3 baseScale;
    bool scaled = false;
  };
  enum class GraphicKind { kImage, kSprite, kText, kShadow };
  struct Graphic {
    Ref<Component> component;
    GraphicKind kind = GraphicKind::kImage;
    Color base;
    bool faded = false;
    bool tinted = false;
  };
  struct TrackBinding {
    int target = -1;
    std::vector<int> graphics;
  };

  int TargetOf(GameObject& object);
  static Vec2 PositionOf(const Target& target);
  static void SetPosition(Target& target, Vec2 position);
  void CollectGraphics(GameObject& object, bool children, std::vector<int>& out);
  int GraphicOf(Component& component, GraphicKind kind);
  static Color ColorOf(const Graphic& graphic);
  static void SetColor(Graphic& graphic, Color color);

  std::vector<Target> targets_;
  std::vector<Graphic> graphics_;
  std::vector<std::vector<TrackBinding>> tracks_;  // by state, then track
};

}  // namespace engine
