#pragma once

namespace engine {

/// A component of a user-interface control that reacts to the pointer going down and up on it.
/// Mix it into a component on the control's object (`class SpeedBtn : public Component, public
/// UIPointerHandler`).
///
/// The pointer goes down on the topmost graphic under it that catches the pointer (see
/// UIRaycaster); the event goes to the nearest object from there up the hierarchy that has a
/// handler or a button. The pointer-up goes to that same object, wherever the pointer then is,
/// and also when a drag of a scroll area takes the pointer over. Both run at the start of the
/// frame, only while the component is active and enabled.
class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  /// The pointer went down on this control.
  virtual void OnPointerDown() {}
  /// The pointer that went down on this control went up, or a drag took it over.
  virtual void OnPointerUp() {}
};

}  // namespace engine
