/*
 * Reads an input script, one JSON object a line, and plays it into the engine's Input system.
 * Parse checks every line and keeps the events in time order, stopping at the first error.
 * BeginFrame relies on that order: it walks forward through the events, feeding those that are
 * due. Presses made by "key" and "click" are released at the start of the next frame, so that each
 * is held for one frame.
 */
#include "app/input_script.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brickfall {

namespace {

using Json = nlohmann::json;

/// Longest text one text event types, characters.
constexpr std::size_t kMaxTypedText = 256;

/// Reads one line into `event`; the error text when the line is wrong.
std::string ReadEvent(const Json& line, ScriptEvent& event) {
  if (!line.is_object()) return "not a JSON object";
  // Unknown names are refused first, so a misspelt field is reported instead of silently ignored.
  // Fields that are known but do not suit the event's type are refused further down.
  for (const auto& [name, value] : line.items()) {
    if (name != "t" && name != "type" && name != "x" && name != "y" && name != "key" &&
        name != "button" && name != "text") {
      return "unknown field \"" + name + "\"";
    }
  }

  auto t = line.find("t");
  if (t == line.end()) return "missing \"t\"";
  if (!t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0) {
    return "\"t\" must be a number of seconds, 0 or more";
  }
  event.t = t->get<double>();

  auto type = line.find("type");
  if (type == line.end()) return "missing \"type\"";
  // A type that is not a string becomes empty, matches no name and gets the same message as an
  // unknown one.
  const std::string name = type->is_string() ? type->get<std::string>() : "";
  if (name == "down") {
    event.type = ScriptEvent::Type::kDown;
  } else if (name == "up") {
    event.type = ScriptEvent::Type::kUp;
  } else if (name == "move") {
    event.type = ScriptEvent::Type::kMove;
  } else if (name == "key") {
    event.type = ScriptEvent::Type::kKey;
  } else if (name == "keydown") {
    event.type = ScriptEvent::Type::kKeyDown;
  } else if (name == "keyup") {
    event.type = ScriptEvent::Type::kKeyUp;
  } else if (name == "click") {
    event.type = ScriptEvent::Type::kClick;
  } else if (name == "text") {
    event.type = ScriptEvent::Type::kText;
  } else {
    return "\"type\" must be \"down\", \"up\", \"move\", \"key\", \"keydown\", "
           "\"keyup\", \"click\" or \"text\"";
  }
  if (event.type == ScriptEvent::Type::kText) {
    auto text = line.find("text");
    // Exactly three fields, "t", "type" and "text", which also rules out a position, key or
    // button.
    if (line.size() != 3 || text == line.end() || !text->is_string()) {
      return "a text event has only \"text\", the text typed";
    }
    event.text = text->get<std::string>();
    if (event.text.empty() || event.text.size() > kMaxTypedText) {
      return "\"text\" takes 1 to " + std::to_string(kMaxTypedText) + " characters";
    }
    for (char c : event.text) {
      // Bytes outside ASCII are refused whether char is signed or not: they are either negative or
      // above 0x7e.
      if (c < 0x20 || c > 0x7e) return "\"text\" takes printable ASCII only";
    }
    return {};
  }
  // From here on each type returns as soon as its own fields are read, and the checks between them
  // refuse fields that belong to the types already dealt with.
  if (line.contains("text")) return "only a text event has \"text\"";

  auto x = line.find("x");
  auto y = line.find("y");
  if (event.type == ScriptEvent::Type::kClick) {
    if (x != line.end() || y != line.end() || line.contains("key")) {
      return "a click has only \"button\"";
    }
    auto button = line.find("button");
    if (button == line.end() || !button->is_string() || button->get<std::string>().empty()) {
      return "a click needs \"button\", the name of a button";
    }
    event.button = button->get<std::string>();
    return {};
  }
  if (line.contains("button")) return "only a click has \"button\"";
  const bool keyEvent = event.type == ScriptEvent::Type::kKey ||
                        event.type == ScriptEvent::Type::kKeyDown ||
                        event.type == ScriptEvent::Type::kKeyUp;
  if (keyEvent) {
    if (x != line.end() || y != line.end()) return "a key event has no \"x\" or \"y\"";
    auto key = line.find("key");
    if (key == line.end() || !key->is_string() || key->get<std::string>().empty()) {
      return "a key event needs \"key\", such as \"escape\"";
    }
    event.key = key->get<std::string>();
    // Two readable names stand for the engine's own key constants; other names are passed on as
    // written.
    if (event.key == "escape") event.key = engine::Input::kEscapeKey;
    if (event.key == "back") event.key = engine::Input::kAndroidBackKey;
    return {};
  }
  if (line.contains("key")) return "only a key event has \"key\"";
  if ((x == line.end()) != (y == line.end())) return "\"x\" and \"y\" go together";
  // A press or release may leave out its position and then happens where the pointer last was. A
  // move without one would do nothing, so it is an error.
  if (x == line.end()) {
    if (event.type == ScriptEvent::Type::kMove) return "a move event needs \"x\" and \"y\"";
    return {};
  }
  auto fraction = [](const Json& value, float& out) {
    if (!value.is_number()) return false;
    double number = value.get<double>();
    out = float(number);
    // The range is tested on the double: 1.00000001 would round to exactly 1 as a float and slip
    // through.
    return number >= 0 && number <= 1;
  };
  engine::Vec2 position;
  if (!fraction(*x, position.x)) return "\"x\" must be a number from 0 to 1";
  if (!fraction(*y, position.y)) return "\"y\" must be a number from 0 to 1";
  event.position = position;
  return {};
}

/// Reads the optional first line that says what the script was recorded in; the error text
/// when it is wrong.
std::string ReadStart(const Json& line, ParsedScript& script) {
  // All fields are optional, so an empty object is accepted too.
  for (const auto& [name, value] : line.items()) {
    if (name == "seed") {
      // Negative numbers and fractions such as 1.5 are not unsigned to the JSON library. The value
      // is read as 64 bits, so that 4294967296 is refused rather than wrapped to 0.
      if (!value.is_number_unsigned() || value.get<std::uint64_t>() > UINT32_MAX) {
        return "\"seed\" must be a whole number from 0 to 4294967295";
      }
      script.seed = std::uint32_t(value.get<std::uint64_t>());
    } else if (name == "level") {
      if (!value.is_string()) return "\"level\" must be a level id";
      script.level = value.get<std::string>();
    } else if (name == "width" || name == "height") {
      if (!value.is_number_unsigned() || value.get<std::uint64_t>() < 64 ||
          value.get<std::uint64_t>() > 8192) {
        return "\"" + name + "\" must be a number of pixels from 64 to 8192";
      }
      (name == "width" ? script.width : script.height) = int(value.get<std::uint64_t>());
    } else {
      return "unknown field \"" + name + "\"";
    }
  }
  // Zero marks a size that was not given; it cannot be mistaken for a real one, since 64 is the
  // least accepted.
  if ((script.width == 0) != (script.height == 0)) return "\"width\" and \"height\" go together";
  return {};
}

// An object with neither "t" nor "type" cannot be an event, so it is taken as the description of
// the run.
bool IsStartLine(const Json& line) {
  return line.is_object() && !line.contains("t") && !line.contains("type");
}

}  // namespace

// Blank lines are skipped but counted, so the numbers in messages match the file.
ParsedScript InputScript::Parse(std::istream& in, const std::string& fileName) {
  ParsedScript script;
  std::string text;
  bool startRead = false;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& what) {
      // Drops everything read so far: a failed script holds an error and no events that could be
      // played by mistake.
      script = ParsedScript{};
      script.error = fileName + ":" + std::to_string(number) + ": " + what;
      return script;
    };
    // With exceptions turned off, bad JSON comes back as a discarded value.
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) return fail("not valid JSON");
    // Accepted once and only before the first event. A later line of this kind goes to ReadEvent,
    // which reports it as an error.
    if (IsStartLine(line) && script.events.empty() && !startRead) {
      startRead = true;
      std::string error = ReadStart(line, script);
      if (!error.empty()) return fail(error);
      continue;
    }
    ScriptEvent event;
    event.line = number;
    std::string error = ReadEvent(line, event);
    if (!error.empty()) return fail(error);
    // Equal times are allowed and keep the order of the file, so several events can fall in one
    // frame.
    if (!script.events.empty() && event.t < script.events.back().t) {
      return fail("\"t\" goes back in time (the line before has " +
                  Json(script.events.back().t).dump() + ")");
    }
    script.events.push_back(std::move(event));
  }
  return script;
}

// A file that cannot be read gives a script with only its error set, so callers have one place to
// look for both kinds of failure.
ParsedScript InputScript::Load(const std::string& path) {
  engine::AtomicFile::ReadResult file = engine::AtomicFile::Read(path, kMaxScriptBytes);
  if (file.status != engine::AtomicFile::ReadStatus::kOk) {
    ParsedScript script;
    script.error = path + ": cannot be read: " + file.error;
    return script;
  }
  std::istringstream in(std::string(file.bytes.begin(), file.bytes.end()));
  return Parse(in, path);
}

void InputScript::BeginFrame(engine::Engine& engine) {
  auto* input = engine.GetSystem<engine::Input>();
  if (!input) return;
  // Releases from the last frame go in before anything new, so pressing the same key again in this
  // frame comes through as a separate press.
  for (std::string& key : keysToRelease_) input->Feed(engine::InputEvent::KeyUp(std::move(key)));
  keysToRelease_.clear();
  if (clickToRelease_) {
    input->Feed(engine::InputEvent::PointerUp(pointer_));
    clickToRelease_ = false;
  }

  const engine::Screen& screen = engine.screen();
  // A little slack, so an event at t = 1 is not a frame late after sixty sums of 1/60.
  const double now = engine.time().realtime + 1e-9;
  // `next_` keeps its place between frames, so each event is played once. After a long frame,
  // everything that came due is fed in order at once.
  for (; next_ < events_.size() && events_[next_].t <= now; ++next_) {
    const ScriptEvent& event = events_[next_];
    if (event.position) {
      // Multiplied in double and then rounded, the sum the recorder checks its fractions against.
      // The result stays in `pointer_` for later events without a position.
      pointer_ = {float(double(event.position->x) * screen.width),
                  float(double(event.position->y) * screen.height)};
    }
    switch (event.type) {
      case ScriptEvent::Type::kDown:
        input->Feed(engine::InputEvent::PointerDown(pointer_));
        break;
      case ScriptEvent::Type::kUp:
        input->Feed(engine::InputEvent::PointerUp(pointer_));
        break;
      case ScriptEvent::Type::kMove:
        input->Feed(engine::InputEvent::PointerMove(pointer_));
        break;
      case ScriptEvent::Type::kKey:
        input->Feed(engine::InputEvent::KeyDown(event.key));
        // Only "key" releases itself; a "keydown" holds the key until the script has a "keyup".
        keysToRelease_.push_back(event.key);
        break;
      case ScriptEvent::Type::kKeyDown:
        input->Feed(engine::InputEvent::KeyDown(event.key));
        break;
      case ScriptEvent::Type::kKeyUp:
        input->Feed(engine::InputEvent::KeyUp(event.key));
        break;
      case ScriptEvent::Type::kClick:
        Click(engine, *input, event);
        break;
      case ScriptEvent::Type::kText:
        input->Feed(engine::InputEvent::Text(event.text));
        break;
    }
  }
}

// Presses a button by name, looked up when the click is due and not when the script is loaded, so
// it may name one that appears during the run.
void InputScript::Click(engine::Engine& engine, engine::Input& input, const ScriptEvent& event) {
  engine::GameObject* object = engine.scene().Find(event.button);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!button || !rect) {
    // A missing button is logged with its script line and the run goes on; nothing was pressed, so
    // no release is scheduled.
    engine.log().Error("Input script line " + std::to_string(event.line) +
                       ": no active button named \"" + event.button + "\"");
    return;
  }
  auto corners = rect->GetWorldCorners();
  // Midway between two of the rectangle's corners, found from where the button is now, so a click
  // does not depend on the screen size.
  pointer_ = (corners[0] + corners[2]) * 0.5f;
  // The move comes first so that the pointer is already over the button when it goes down.
  input.Feed(engine::InputEvent::PointerMove(pointer_));
  input.Feed(engine::InputEvent::PointerDown(pointer_));
  clickToRelease_ = true;
}

}  // namespace brickfall
