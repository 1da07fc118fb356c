/*
 * Turns the counts of caught drops and bricks in SceneValues into a fill width, a short flash and
 * lit stars. OnStart registers the bar there and resets the star state, which UpdateBar then
 * builds on. The flash repaints the stars for a moment, so their resting colours are kept in
 * currentStarsColors.
 */
#include "flow/score_bar.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void ScoreBar::OnStart() {
  SceneValues::scoreBar = ref<ScoreBar>();
  if (engine::RectTransform* fill = progressBar.Get())
    fill->SetSize({0, fill->CanvasRect().size.y});
  alreadyLightend.clear();
  currentStarsColors.assign(5, disabledColor);
}

void ScoreBar::UpdateBar() {
  if (SceneValues::totalBricks <= 0) return;
  // Integer division rounds down: 7 drops of 40 bricks give 17, not above the first threshold of
  // 17, while 8 give 20 and light that star.
  int percentage = SceneValues::dropsPickedUp * 100 / SceneValues::totalBricks;
  SceneValues::dropsPercentage = float(percentage);
  if (percentage <= kFullPercentage) {
    if (engine::RectTransform* fill = progressBar.Get()) {
      fill->SetSize({float(percentage) / kFullPercentage * kFullWidth, fill->CanvasRect().size.y});
    }
  }
  // The flash goes first because it paints all stars cyan; a star lit afterwards shows yellow at
  // once.
  LightUpBar();
  LightUpStars(float(percentage));
}

void ScoreBar::LightUpStars(float percentage) {
  // Highest first, one per call: a jump from 10 to 60 lights star 2 (threshold 53), and the next
  // two calls light stars 1 and 0.
  for (int i = int(kThresholds.size()) - 1; i >= 0; --i) {
    bool lit =
        std::find(alreadyLightend.begin(), alreadyLightend.end(), i) != alreadyLightend.end();
    if (lit || !(percentage > float(kThresholds[std::size_t(i)]))) continue;
    SetStarColor(std::size_t(i), yellow);
    if (std::size_t(i) < currentStarsColors.size()) currentStarsColors[std::size_t(i)] = yellow;
    alreadyLightend.push_back(i);
    if (engine::AudioSource* sound = lightStar.Get()) sound->Play();
    CreateCirlceWaveOnStar(i);
    return;
  }
}

void ScoreBar::LightUpBar() {
  if (lighteningBar) return;
  lighteningBar = true;
  for (std::size_t i = 0; i < stars.size(); ++i) SetStarColor(i, cyan);
  if (engine::Image* background = barBG.Get()) background->color = yellow;
  // The wait is skipped when the bar is gone by then.
  WaitAsync(kFlashMs, [this] {
    // Colours are read when the flash ends, so a star lit meanwhile stays yellow.
    for (std::size_t i = 0; i < stars.size(); ++i) {
      SetStarColor(i, i < currentStarsColors.size() ? currentStarsColors[i] : disabledColor);
    }
    if (engine::Image* background = barBG.Get()) background->color = disabledColor;
    lighteningBar = false;
  });
}

void ScoreBar::CreateCirlceWaveOnStar(int index) {
  if (!uiCircleWave || index < 0 || std::size_t(index) >= stars.size()) return;
  engine::Image* star = stars[std::size_t(index)].Get();
  if (!star) return;
  engine::GameObject& wave = scene().Instantiate(uiCircleWave);
  engine::GameObject* first = wave.child(0);
  auto* rect = first ? first->GetComponent<engine::RectTransform>() : nullptr;
  auto* starRect = star->gameObject().GetComponent<engine::RectTransform>();
  if (!rect || !starRect) return;
  // Put the wave's centre on the star's centre, in the canvas units of the wave's canvas.
  engine::Rect target = starRect->CanvasRect();
  engine::Rect current = rect->CanvasRect();
  // Shifting by the difference of the centres works whatever the wave's anchors and pivot are.
  rect->anchoredPosition = rect->anchoredPosition + (target.center() - current.center());
}

void ScoreBar::SetStarColor(std::size_t index, engine::Color color) {
  if (index >= stars.size()) return;
  if (engine::Image* star = stars[index].Get()) star->color = color;
}

}  // namespace brickfall
