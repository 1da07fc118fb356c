#pragma once

namespace engine {

/// A component that reacts to the pointer pressing its own object's collider. Mix it into a
/// component (`class BallRouter : public Component, public PointerHandler`); the input system
/// finds it on the object whose collider is under the pointer.
///
/// A press counts only when it lands on the object's collider and not on the user interface.
/// The release goes to the object that was pressed, wherever the pointer then is (over the user
/// interface too). Both run at the start of the frame, before physics and updates, and only
/// while the component is active and enabled; they may create, activate and destroy objects.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// The pointer went down on this object's collider.
  virtual void OnPointerPressed() {}
  /// The pointer that went down on this object's collider went up.
  virtual void OnPointerReleased() {}
};

}  // namespace engine
