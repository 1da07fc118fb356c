#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// How much light reaches every pixel of the view: the global lights' colour plus the point
/// lights around their centres, each channel clamped to full light (overlapping lights never make
/// a picture brighter than its own colour). Either the drawn world is multiplied by it in one
/// pass (`Apply`), or single pictures drawn later read it per pixel (`Pixels`).
class LightMap {
 public:
  /// A point light as seen on the screen, in framebuffer pixels.
  struct PointLight {
    Vec2 centre;
    float innerRadius = 0;
    float outerRadius = 0;
    Color color;  ///< colour × intensity
  };

  /// Packs the light with red and blue swapped from now on, for a target that keeps its bytes so.
  void SetBlueFirst(bool blueFirst) { blueFirst_ = blueFirst; }
  /// Starts a frame of `width` × `height` pixels lit evenly by `ambient` (colour × intensity).
  void Begin(int width, int height, Color ambient);
  /// Adds a point light; one wholly off the view is left out.
  void AddPoint(const PointLight& light);
  /// Finishes the frame's lights.
  void End();

  /// True when every pixel gets the same light, `uniform()`.
  bool isUniform() const { return points_.empty(); }
  /// The even light, each channel clamped to full light.
  Color uniform() const;
  int pointCount() const { return int(points_.size()); }

  /// Multiplies the colour of every pixel of `frame` (the frame's size) by its light.
  void Apply(Bitmap& frame);
  /// The same for the pixels with left <= x < right and top <= y < bottom only, whose light
  /// `rows` holds (from Rows(top, bottom)).
  void Apply(Bitmap& frame, const std::uint32_t* rows, int left, int top, int right, int bottom);
  /// One packed RGB word per pixel, rows from the top, 255 = full light; made on first use in
  /// a frame.
  const std::uint32_t* Pixels();
  /// The same for rows top <= y < bottom only, row `top` first, in a buffer of their size that
  /// the next call reuses: the light of a band of the view without a buffer of the whole.
  const std::uint32_t* Rows(int top, int bottom);
  /// The same with only the columns left <= x < right worked out.
  const std::uint32_t* Rows(int top, int bottom, int left, int right);
  /// The point lights of the frame, as kept (those wholly off the view are left out).
  const std::vector<PointLight>& points() const { return points_; }
  /// The even light of the frame, before clamping.
  Color ambient() const { return ambient_; }
  /// The light at a pixel.
  Color At(int x, int y) const;

  /// Entries of a point light's falloff table, over the squared distance from its centre.
  static constexpr int kFalloffSteps = 1024;

 private:
  int CoarseWidth() const { return (width_ + 1) / 2; }
  /// The light of pixels 0, 2, 4, … of row `y`: samples first <= k < last of it.
  void FillCoarseRow(int y, std::uint32_t* row) const { FillCoarseRow(y, row, 0, CoarseWidth()); }
  void FillCoarseRow(int y, std::uint32_t* row, int first, int last) const;
  /// The light of every pixel of row `y`, blended from its coarse samples.
  void FillRow(int y, std::uint32_t* row) { FillRow(y, row, 0, width_); }
  /// The same for the pixels left <= x < right only.
  void FillRow(int y, std::uint32_t* row, int left, int right);
  /// Makes the rows top <= y < bottom of `packed_`: light changes slowly across the view, so it
  /// is worked out on every other pixel of every other row and blended in between.
  void MakeRows(int top, int bottom);

  int width_ = 0;
  int height_ = 0;
  Color ambient_;
  std::uint32_t ambientPacked_ = 0;
  std::vector<PointLight> points_;
  std::vector<std::uint32_t> falloff_;  // kFalloffSteps per point light: colour × falloff
  std::vector<std::uint32_t> packed_;
  std::vector<std::uint8_t> rowMade_;  // per row of `packed_`: made this frame
  std::vector<std::uint32_t> coarse_;
  std::vector<std::uint32_t> rows_, above_, below_;  // Rows' band and the rows beside it
  bool blueFirst_ = false;
};

}  // namespace engine
