#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/easing.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Animator;

/// One keyframe of a track: the value at `time` (seconds of clip time), reached from the
/// previous keyframe with `ease`.
template <class V>
struct Keyframe {
  float time = 0;
  V value{};
  Ease ease = Ease::kLinear;
};

/// A short animation defined in code: keyframed tracks on the animated object or on one of its
/// descendants (found by name), and timed events. Before its first keyframe a track holds the
/// first value, after its last keyframe the last value.
///
/// - Offset: a displacement added to the object's position (the anchored position of a
///   user-interface rectangle, else the local position), in canvas units or world units.
/// - Scale: a factor on the object's local scale (x and y) as it was when the animator bound
///   it.
/// - Alpha: a factor on the opacity of the object's images, sprite renderers and text labels
///   (and its descendants' with `children`), as it was when bound.
/// - Tint: replaces their colour.
/// - Active: activates or deactivates the object at each keyframe.
class AnimationClip {
 public:
  enum class Property { kOffset, kScale, kAlpha, kTint, kActive };
  struct Key {
    float time = 0;
    std::array<float, 4> value{};
    Ease ease = Ease::kLinear;
  };
  struct Track {
    Property property = Property::kOffset;
    /// Name of the animated descendant; empty for the animator's own object.
    std::string path;
    /// For alpha and tint: include the graphics of every descendant.
    bool children = false;
    std::vector<Key> keys;
  };
  /// Runs once when clip time passes `time` (seconds); it may destroy or deactivate the object.
  struct Event {
    float time = 0;
    std::function<void(Animator&)> action;
  };

  /// Plays again from the start when it reaches its end.
  bool loop = false;

  AnimationClip& Offset(const std::vector<Keyframe<Vec2>>& keys, std::string path = {});
  AnimationClip& Scale(const std::vector<Keyframe<Vec2>>& keys, std::string path = {});
  AnimationClip& Alpha(const std::vector<Keyframe<float>>& keys, std::string path = {},
                       bool children = false);
  AnimationClip& Tint(const std::vector<Keyframe<Color>>& keys, std::string path = {},
                      bool children = false);
  AnimationClip& Active(const std::vector<Keyframe<bool>>& keys, std::string path = {});
  AnimationClip& AddEvent(float time, std::function<void(Animator&)> action);

  /// Seconds of clip time: the time of the last keyframe or event.
  float length() const;
  const std::vector<Track>& tracks() const { return tracks_; }
  const std::vector<Event>& events() const { return events_; }

  /// The track's value at `time` (seconds of clip time).
  static std::array<float, 4> Sample(const Track& track, float time);

 private:
  AnimationClip& Add(Track track);

  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace engine
