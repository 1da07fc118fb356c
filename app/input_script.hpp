#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Input;
}

namespace brickfall {

/// One event of an input script.
struct ScriptEvent {
  enum class Type {
    kDown,     ///< the left button goes down
    kUp,       ///< the left button goes up
    kMove,     ///< the pointer moves
    kKey,      ///< a key is tapped: down in one frame, up in the next
    kKeyDown,  ///< a key goes down and stays held
    kKeyUp,    ///< a held key goes up
    kClick,    ///< the button named `button` is pressed at its centre and released next frame
    kText,     ///< `text` is typed (into the text field that has the keyboard)
  };

  /// When the event is fed, seconds of real time from the start of the run (the virtual clock
  /// in a headless run).
  double t = 0;
  Type type = Type::kMove;
  /// Where the pointer goes, viewport fractions (0,0 bottom left); none: it stays where it is.
  std::optional<engine::Vec2> position;
  /// The engine's name of a key ("Escape").
  std::string key;
  /// The name of the object whose button a click presses.
  std::string button;
  /// What a text event types: printable ASCII, at most kMaxTypedText characters.
  std::string text;
  /// The script line, for messages.
  int line = 0;
};

/// Input events read from a script, or the first error found in it.
struct ParsedScript {
  std::vector<ScriptEvent> events;
  /// "file:line: what is wrong"; empty when the script was read.
  std::string error;
  /// The run the script was recorded in, from its optional first line
  /// {"seed": N, "level": "a001", "width": W, "height": H}: none, "" or 0 when not said.
  std::optional<std::uint32_t> seed;
  std::string level;
  int width = 0;
  int height = 0;
};

/// Plays scripted input through the same path as a person's: each event is fed into the
/// engine's Input system at its time, before Input applies the frame's events, so it takes
/// effect in the frame it is due. Add it to the engine before the Input system.
///
/// A script is JSON lines, one object a line (blank lines are skipped):
///   {"t": 1.5, "type": "down", "x": 0.5, "y": 0.3}
///   {"t": 2, "type": "key", "key": "escape"}
///   {"t": 2.5, "type": "click", "button": "pause-btn"}
/// `t` is seconds from the start of the run, never going back; `type` is "down", "up", "move",
/// "key" (a tap), "keydown", "keyup", "click" or "text" ({"t": 3, "type": "text", "text": "Ada"}
/// types into the text field that has the keyboard); `x` and `y` are viewport fractions from 0 to
/// 1, both or neither ("move" needs them); a key event names its key: "escape", "back" (the Android
/// back key) or an engine key name ("Space", "Left"); a "click" names the object of an active
/// button and presses it through the pointer, at the centre of its rectangle, releasing it in the
/// next frame (a missing button is logged as an error and skipped). An optional first line says
/// what the script was recorded in: {"seed": 7, "level": "a001", "width": 540, "height": 960}.
class InputScript : public engine::EngineSystem {
 public:
  explicit InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  /// Reads a script from `in`; `fileName` names it in errors.
  static ParsedScript Parse(std::istream& in, const std::string& fileName);
  /// Largest script file Load reads; an hour of events every frame takes a few megabytes.
  static constexpr std::size_t kMaxScriptBytes = 64 * 1024 * 1024;
  /// Reads the script file at `path`: a regular file of at most kMaxScriptBytes.
  static ParsedScript Load(const std::string& path);

  /// Feeds the events that are due.
  void BeginFrame(engine::Engine& engine) override;

  /// Whether every event has been fed.
  bool finished() const {
    return next_ >= events_.size() && keysToRelease_.empty() && !clickToRelease_;
  }

 private:
  /// Presses the button a click names, through the pointer.
  void Click(engine::Engine& engine, engine::Input& input, const ScriptEvent& event);

  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  /// Where the script left the pointer, screen pixels.
  engine::Vec2 pointer_;
  /// Keys tapped in the previous frame, released in this one.
  std::vector<std::string> keysToRelease_;
  /// A click pressed in the previous frame, released in this one.
  bool clickToRelease_ = false;
};

}  // namespace brickfall
