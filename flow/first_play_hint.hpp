#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "state/tr.hpp"

namespace brickfall {

/// The how-to-play hint of a new player's first level: on the first play of a001 it shows its
/// panel and records in the save that it was shown, so that it never shows again; the panel
/// goes once a ball is launched, or after kShowSeconds. The panel stands above the waiting ball,
/// beyond the farthest the aiming arrow reaches, so that it never hides the aim.
class FirstPlayHint : public engine::Component {
 public:
  /// The level that shows the hint.
  static constexpr const char* kLevel = "a001";
  static constexpr const char* kText =
      N_("Drag from the ball to aim, release to launch. Catch the falling gems to earn stars.");
  /// Longest time the panel stays, seconds of real time.
  static constexpr double kShowSeconds = 12;
  /// Room between the arrow's reach and the panel's lower edge, world units.
  static constexpr float kGapAboveAim = 0.25f;

  /// The panel; shown only on the first play.
  engine::Ref<engine::GameObject> panel;

  /// When the play scene starts: shows the panel and records it, on the first play of a001.
  void OnStart() override;
  /// Where the panel's lower edge goes, a viewport y fraction under `camera`: above the
  /// waiting ball by the arrow's reach and kGapAboveAim.
  static float PanelBottomViewportY(const engine::Camera& camera);
  /// Each frame while shown: hides the panel once a ball moves or its time is up.
  void OnUpdate() override;

 private:
  void Hide();
  /// Puts the panel's lower edge at PanelBottomViewportY.
  void Place(engine::GameObject& hint);
  bool shown_ = false;
  double shownAt_ = 0;
};

}  // namespace brickfall
