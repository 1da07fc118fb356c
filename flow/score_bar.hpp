#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/score_bar_service.hpp"

namespace brickfall {

/// The drop meter of the play scene: its fill follows the percentage of drops caught out of the
/// level's bricks, five stars light one by one as it passes their thresholds, and every caught
/// drop flashes the bar.
class ScoreBar : public engine::Component, public ScoreBarService {
 public:
  /// A star lights when the percentage is strictly above its threshold.
  static constexpr std::array<int, 5> kThresholds = {17, 35, 53, 71, 89};
  /// Width of the full fill, canvas units; reached at 90 %.
  static constexpr float kFullWidth = 275;
  /// Percentage at which the fill is full; higher percentages leave it as it is.
  static constexpr int kFullPercentage = 90;
  /// How long a flash lasts, milliseconds of real time.
  static constexpr int kFlashMs = 150;

  /// The fill; only its width changes (0 to kFullWidth canvas units), its height stays.
  engine::Ref<engine::RectTransform> progressBar;
  /// The five stars along the bar, lowest threshold first.
  std::vector<engine::Ref<engine::Image>> stars;
  /// The background, recoloured during a flash.
  engine::Ref<engine::Image> barBG;
  /// Played when a star lights.
  engine::Ref<engine::AudioSource> lightStar;
  /// The wave shown on a star as it lights; its first child carries a rectangle. It removes
  /// itself.
  engine::ObjectTemplate uiCircleWave;
  /// Indexes of the lit stars, in the order they lit.
  std::vector<int> alreadyLightend;
  /// The resting colour of each star, by index.
  std::vector<engine::Color> currentStarsColors;
  /// A flash is in progress.
  bool lighteningBar = false;
  /// A lit star, and the background during a flash.
  const engine::Color yellow{1, 0.79607844f, 0, 1};
  /// An unlit star, and the background at rest.
  const engine::Color disabledColor{0.81960785f, 0.7176471f, 0.64705884f, 1};
  /// Every star during a flash.
  const engine::Color cyan{0.5686275f, 0.7058824f, 1, 1};

  /// Registers the bar in the global state and empties the fill.
  void OnStart() override;
  /// A drop was caught: recompute the percentage, grow the fill, flash, maybe light a star.
  void UpdateBar() override;
  /// Lights the highest unlit star whose threshold `percentage` exceeds; at most one.
  void LightUpStars(float percentage);
  /// Starts the flash (kFlashMs of real time) and returns; a flash in progress is not
  /// restarted or extended.
  void LightUpBar();
  /// Shows the wave on star `index`, centred on it.
  void CreateCirlceWaveOnStar(int index);

 private:
  void SetStarColor(std::size_t index, engine::Color color);
};

}  // namespace brickfall
