#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace engine {

/// One raw input event, as a window, a browser page or a test script reports it. Positions are
/// screen pixels with the origin at the bottom left (a window whose y grows downward flips it).
struct InputEvent {
  enum class Type {
    kPointerMove,  ///< the mouse moved to `position`
    kPointerDown,  ///< mouse `button` went down at `position`
    kPointerUp,    ///< mouse `button` went up at `position`
    kWheel,        ///< the wheel turned by `wheel` notches; positive is away from the player
    kTouchDown,    ///< finger `fingerId` touched the screen at `position`
    kTouchMove,    ///< finger `fingerId` moved to `position`
    kTouchUp,      ///< finger `fingerId` left the screen at `position`
    kKeyDown,      ///< key `key` went down
    kKeyUp,        ///< key `key` went up
    kText,         ///< the player typed `text` (UTF-8; a key press, a paste or a phone keyboard)
  };

  Type type = Type::kPointerMove;
  /// Screen pixels, origin at the bottom left.
  Vec2 position;
  /// Mouse button: 0 left (the one that presses objects and controls), 1 right, 2 middle.
  int button = 0;
  /// Identifies one finger from its touch down to its touch up.
  int fingerId = 0;
  /// Wheel notches; positive scrolls toward the top of a list.
  float wheel = 0;
  /// Key name as the window reports it: "Escape", "AC Back" (the Android back key), "Space"...
  std::string key;
  /// Typed text, for kText.
  std::string text;

  static InputEvent PointerMove(Vec2 position) { return Make(Type::kPointerMove, position); }
  static InputEvent PointerDown(Vec2 position, int button = 0) {
    InputEvent event = Make(Type::kPointerDown, position);
    event.button = button;
    return event;
  }
  static InputEvent PointerUp(Vec2 position, int button = 0) {
    InputEvent event = Make(Type::kPointerUp, position);
    event.button = button;
    return event;
  }
  static InputEvent Wheel(float notches) {
    InputEvent event = Make(Type::kWheel, {});
    event.wheel = notches;
    return event;
  }
  static InputEvent TouchDown(int fingerId, Vec2 position) {
    return Finger(Type::kTouchDown, fingerId, position);
  }
  static InputEvent TouchMove(int fingerId, Vec2 position) {
    return Finger(Type::kTouchMove, fingerId, position);
  }
  static InputEvent TouchUp(int fingerId, Vec2 position) {
    return Finger(Type::kTouchUp, fingerId, position);
  }
  static InputEvent KeyDown(std::string key) { return Key(Type::kKeyDown, std::move(key)); }
  static InputEvent KeyUp(std::string key) { return Key(Type::kKeyUp, std::move(key)); }
  static InputEvent Text(std::string text) {
    InputEvent event = Make(Type::kText, {});
    event.text = std::move(text);
    return event;
  }

 private:
  static InputEvent Make(Type type, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.position = position;
    return event;
  }
  static InputEvent Finger(Type type, int fingerId, Vec2 position) {
    InputEvent event = Make(type, position);
    event.fingerId = fingerId;
    return event;
  }
  static InputEvent Key(Type type, std::string key) {
    InputEvent event = Make(type, {});
    event.key = std::move(key);
    return event;
  }
};

}  // namespace engine
