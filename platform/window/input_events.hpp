#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math.hpp"

namespace engine {

/// One thing the player or the system did, as the window saw it.
struct InputEvent {
  enum class Kind {
    kPointerDown,  ///< a mouse button went down
    kPointerUp,
    kPointerMove,
    kTouchDown,  ///< a finger touched the screen
    kTouchUp,
    kTouchMove,
    kKeyDown,
    kQuit,  ///< the window was closed
    kFocusGained,
    kFocusLost,
  };
  enum class Key { kNone, kEscape, kF12, kBack };

  Kind kind = Kind::kPointerMove;
  /// Screen pixels, origin at the bottom left (pointer and touch events).
  Vec2 position;
  /// The mouse button (0 left, 1 right, 2 middle) or the finger's id.
  std::int64_t pointer = 0;
  Key key = Key::kNone;
};

/// Events waiting for the input system, oldest first.
class InputEvents {
 public:
  void Push(const InputEvent& event) { events_.push_back(event); }
  /// Every waiting event, oldest first; the queue is empty afterwards.
  std::vector<InputEvent> Take() { return std::exchange(events_, {}); }
  bool empty() const { return events_.empty(); }
  std::size_t size() const { return events_.size(); }

 private:
  std::vector<InputEvent> events_;
};

}  // namespace engine
