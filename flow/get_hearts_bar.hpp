#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scheduler.hpp"

namespace brickfall {

/// The hearts counter with its plus button. It sits on the heart-plus icon (tagged
/// "BarHeartIcon", with an atlas sprite setter and an animator); the icon's parent holds the
/// count label and the plus button. The plus offer is live while the player holds at most 2
/// hearts, since the hearts reward is refused from 3 on.
class GetHeartsBar : public engine::Component {
 public:
  /// Real time from a refresh request to the refresh, seconds.
  static constexpr double kRefreshDelaySeconds = 0.3;
  /// Colour of the count while no more hearts can be earned.
  static constexpr engine::Color kFullColor{1, 0.92156863f, 0.015686275f, 1};
  /// Most hearts with which the plus offer is live.
  static constexpr int kMostHeartsWithOffer = 2;

  /// Starts a refresh of the bar.
  void OnStart() override;
  /// A timed routine, to start on this component: 0.3 s of real time later it writes "x{0}"
  /// with the hearts count and switches the plus offer on or off.
  engine::RoutineStep UpdateHeartsBarNumber();

 private:
  void Refresh();
};

}  // namespace brickfall
