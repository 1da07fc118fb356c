/*
 * Turns typed keyframes into one common track form, four floats per key, and reads values back by
 * interpolation. The builder methods pack their keys and hand the track to Add, which puts them in
 * time order and stores the track only if it has keys. length() and Sample rely on that order, and
 * tracks and events together decide how long the clip lasts.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::Add(Track track) {
  // Stable, so keys with equal times keep the order given; in mid-track the later one then
  // supplies the value at that moment, which makes a sudden jump possible.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  // Stored tracks are never empty, which length() needs because it reads the last key of each.
  if (!track.keys.empty()) tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::Offset(const std::vector<Keyframe<Vec2>>& keys, std::string path) {
  Track track{Property::kOffset, std::move(path), false, {}};
  for (const auto& key : keys)
    track.keys.push_back({key.time, {key.value.x, key.value.y}, key.ease});
  return Add(std::move(track));
}

AnimationClip& AnimationClip::Scale(const std::vector<Keyframe<Vec2>>& keys, std::string path) {
  Track track{Property::kScale, std::move(path), false, {}};
  for (const auto& key : keys)
    track.keys.push_back({key.time, {key.value.x, key.value.y}, key.ease});
  return Add(std::move(track));
}

AnimationClip& AnimationClip::Alpha(const std::vector<Keyframe<float>>& keys, std::string path,
                                    bool children) {
  Track track{Property::kAlpha, std::move(path), children, {}};
  for (const auto& key : keys) track.keys.push_back({key.time, {key.value}, key.ease});
  return Add(std::move(track));
}

AnimationClip& AnimationClip::Tint(const std::vector<Keyframe<Color>>& keys, std::string path,
                                   bool children) {
  Track track{Property::kTint, std::move(path), children, {}};
  for (const auto& key : keys) {
    const Color& c = key.value;
    track.keys.push_back({key.time, {c.r, c.g, c.b, c.a}, key.ease});
  }
  return Add(std::move(track));
}

AnimationClip& AnimationClip::Active(const std::vector<Keyframe<bool>>& keys, std::string path) {
  Track track{Property::kActive, std::move(path), false, {}};
  // The flag is stored as 1 or 0 and the key's own ease is replaced by a step, as there is nothing
  // between on and off.
  for (const auto& key : keys)
    track.keys.push_back({key.time, {key.value ? 1.0f : 0.0f}, Ease::kStep});
  return Add(std::move(track));
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(Animator&)> action) {
  events_.push_back({time, std::move(action)});
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return *this;
}

float AnimationClip::length() const {
  float end = 0;
  for (const Track& track : tracks_) end = std::max(end, track.keys.back().time);
  for (const Event& event : events_) end = std::max(end, event.time);
  return end;
}

std::array<float, 4> AnimationClip::Sample(const Track& track, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The early returns leave `time` strictly between the first and last keys, so both neighbours
  // exist. With keys at 0, 0.1 and 0.25, time 0.2 lies between the last two, two thirds of the way
  // along.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  const Key& to = *next;
  const Key& from = *(next - 1);
  float span = to.time - from.time;
  float f = span > 0 ? Eased(to.ease, (time - from.time) / span) : 1.0f;
  std::array<float, 4> value;
  for (std::size_t i = 0; i < value.size(); ++i) {
    value[i] = from.value[i] + (to.value[i] - from.value[i]) * f;
  }
  return value;
}

}  // namespace engine
