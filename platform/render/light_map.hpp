#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.hpp"

namespace engine {

/// How much light reaches every pixel of the view: the global lights' colour plus the point
/// lights around their centres, clamped to full light (overlapping lights never go brighter than
/// the picture's own colour). Lit pictures are multiplied by it.
class LightMap {
 public:
  /// A point light as seen on the screen, in framebuffer pixels.
  struct PointLight {
    Vec2 centre;
    float innerRadius = 0;
    float outerRadius = 0;
    Color color;  ///< colour × intensity
  };

  /// Starts a frame of `width` × `height` pixels lit evenly by `ambient` (colour × intensity).
  void Begin(int width, int height, Color ambient);
  void AddPoint(const PointLight& light);
  /// Finishes the frame's map.
  void End();

  /// True when every pixel gets the same light, `uniform()`; `pixels()` is then not filled.
  bool isUniform() const { return uniform_; }
  Color uniform() const { return ambient_; }
  /// One packed RGB word per pixel, rows from the top, 255 = full light.
  const std::uint32_t* pixels() const { return packed_.data(); }
  /// The light at a pixel (either form).
  Color At(int x, int y) const;

  /// Entries of a point light's falloff table, over the squared distance from its centre.
  static constexpr int kFalloffSteps = 1024;

 private:
  int width_ = 0;
  int height_ = 0;
  Color ambient_;
  bool uniform_ = true;
  std::vector<PointLight> points_;
  std::vector<std::uint32_t> packed_;
};

}  // namespace engine
