#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator_controller.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// Ready-made animator controllers for the game's screens and templates. Distances are in the
/// units of the animated object's position: canvas units for user-interface rectangles.
class Animations {
 public:
  /// A screen that slides and fades in, then leaves on request. Integer "state": 0 shows
  /// (state "show": comes in from `enterOffset` and stays), 1 leaves (state "leave": slides to
  /// `leaveOffset` and fades out, then stays hidden); setting 0 again shows it again.
  struct ShowLeaveStyle {
    Vec2 enterOffset{0, -120};
    Vec2 leaveOffset{0, 120};
    /// Seconds of clip time for coming in and for leaving.
    float showSeconds = 0.35f;
    float leaveSeconds = 0.35f;
    /// Fade the graphics of the whole subtree with the slide.
    bool fade = true;
  };
  static std::shared_ptr<const AnimatorController> ShowLeave(ShowLeaveStyle style);
  static std::shared_ptr<const AnimatorController> ShowLeave() {
    return ShowLeave(ShowLeaveStyle{});
  }

  /// A quick scale bump on the trigger "plus" (the brick counter): 1 → 1.25 → 1 in 0.25 s; a
  /// new trigger restarts it.
  static std::shared_ptr<const AnimatorController> Plus();

  /// A star that pops to full colour on the trigger "shine": its graphics turn `full` while
  /// fading in from transparent, and it scales from 0.3 through 1.3 to its authored size in
  /// 0.4 s; it then stays lit. Until then it is hidden (alpha 0).
  static std::shared_ptr<const AnimatorController> Shine(Color full = {1, 1, 1, 1});

  /// On the trigger "hide-next", fades out the descendant named `child` (with its own
  /// descendants) in 0.25 s and then deactivates it.
  static std::shared_ptr<const AnimatorController> HideNext(const std::string& child);

  /// A looping pulse for hint icons: scale 1 → 1 + `amount` → 1 every `period` seconds.
  static std::shared_ptr<const AnimatorController> Pulse(float amount = 0.12f, float period = 1.0f);

  /// The top message: drops in from `drop` above, holds for `holdSeconds`, fades out and
  /// destroys its object. Give its animator `UpdateMode::kUnscaledTime` so it also leaves while
  /// the game is paused or in slow motion.
  static std::shared_ptr<const AnimatorController> TopMessage(float holdSeconds = 2.5f,
                                                              Vec2 drop = {0, 160});

  /// A label that pops in, floats up by `rise` and fades out over 2 s of clip time (the
  /// paddle's power-up name), played at the speed of the float parameter "speed" (default 1).
  static std::shared_ptr<const AnimatorController> PopLabel(Vec2 rise = {0, 40});
};

}  // namespace engine
