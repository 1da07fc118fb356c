#pragma once

#include <array>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object_template.hpp"
#include "platform/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace brickfall {

/// The drop meter of the play scene: its fill follows the percentage of drops caught out of the
/// level's bricks, five stars light one by one as it passes their thresholds, and every caught
/// drop flashes the bar.
class ScoreBar : public engine::Component {
 public:
  /// A star lights when the percentage is strictly above its threshold.
  static constexpr std::array<int, 5> kThresholds = {17, 35, 53, 71, 89};
  /// Width of the full fill, canvas units; reached at 90 %.
  static constexpr float kFullWidth = 275;
  static constexpr int kFullPercentage = 90;
  /// How long a flash lasts, milliseconds of real time.
  static constexpr int kFlashMs = 150;

  engine::Ref<engine::RectTransform> progressBar;
  /// The five stars along the bar, lowest threshold first.
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Image> barBG;
  engine::Ref<engine::AudioSource> lightStar;
  /// The wave shown on a star as it lights; its first child carries a rectangle.
  engine::ObjectTemplate uiCircleWave;
  std::vector<int> alreadyLightend;
  std::vector<engine::Color> currentStarsColors;
  bool lighteningBar = false;
  const engine::Color yellow{1, 0.79607844f, 0, 1};
  const engine::Color disabledColor{0.81960785f, 0.7176471f, 0.64705884f, 1};
  const engine::Color cyan{0.5686275f, 0.7058824f, 1, 1};

  void OnStart() override;
  /// A drop was caught: recompute the percentage, grow the fill, flash, maybe light a star.
  void UpdateBar();
  /// Lights the highest unlit star whose threshold `percentage` exceeds; at most one.
  void LightUpStars(float percentage);
  /// Starts the flash; a flash in progress is not restarted.
  void LightUpBar();
  void CreateCirlceWaveOnStar(int index);

 private:
  void SetStarColor(std::size_t index, engine::Color color);
};

}  // namespace brickfall
