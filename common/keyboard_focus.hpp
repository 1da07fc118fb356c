#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"

namespace brickfall {

/// Lets the keys (and a gamepad, which the window reports as keys) use a scene's buttons: Tab
/// or ↓ → move a visible focus ring to the next button in reading order, Shift+Tab or ↑ ← to
/// the one before (← → only where `sideArrowsMoveFocus`), and Enter or Space presses the focused
/// button. Only the buttons of the
/// topmost canvas that takes the pointer count, so a dialog keeps the focus to itself; a button
/// in a scrolling list is scrolled into view. The ring appears with the first key and goes when
/// the pointer moves.
class KeyboardFocus : public engine::Component {
 public:
  /// The ring's gap around the button and its thickness, canvas units.
  static constexpr float kRingGap = 10;
  static constexpr float kRingThickness = 10;
  /// Extra room left when a list scrolls a button into view, canvas units.
  static constexpr float kScrollMargin = 24;

  /// The object whose buttons the keys may focus now; null while the keys must not move the
  /// focus (the play scene gives its pause overlay while paused and a dialog while one is up,
  /// and null in play, when the arrows steer the paddle). Unset: every button of the scene.
  std::function<engine::GameObject*()> scope;
  /// Whether ← and → move the focus too. The play scene says no: they are the paddle's steering
  /// keys, and a player still steering when a window comes up must not walk its focus to a
  /// button that leaves the level.
  bool sideArrowsMoveFocus = true;

  /// When created: makes the ring's canvas, hidden.
  void OnCreated() override;
  /// Each frame: follows the focus keys, presses on Enter, and keeps the ring on its button.
  void OnUpdate() override;

  /// The focused button; null while the ring is hidden.
  engine::Button* focused() const;
  /// The buttons the focus can move between now, in reading order.
  std::vector<engine::Button*> Candidates() const;

 private:
  void Move(int step);
  void PlaceRing();
  void ScrollIntoView(engine::Button& button);

  engine::Ref<engine::Button> focus_;
  engine::Ref<engine::GameObject> ring_;
  bool shown_ = false;
  /// Where the pointer was when the ring appeared, screen pixels.
  engine::Vec2 pointerAtShow_;
};

}  // namespace brickfall
