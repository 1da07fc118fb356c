#include "app/input_script.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "state/atomic_file.hpp"

namespace brickfall {

namespace {

using Json = nlohmann::json;

/// Reads one line into `event`; the error text when the line is wrong.
std::string ReadEvent(const Json& line, ScriptEvent& event) {
  if (!line.is_object()) return "not a JSON object";
  for (const auto& [name, value] : line.items()) {
    if (name != "t" && name != "type" && name != "x" && name != "y" && name != "key") {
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
  const std::string name = type->is_string() ? type->get<std::string>() : "";
  if (name == "down") {
    event.type = ScriptEvent::Type::kDown;
  } else if (name == "up") {
    event.type = ScriptEvent::Type::kUp;
  } else if (name == "move") {
    event.type = ScriptEvent::Type::kMove;
  } else if (name == "key") {
    event.type = ScriptEvent::Type::kKey;
  } else {
    return "\"type\" must be \"down\", \"up\", \"move\" or \"key\"";
  }

  auto x = line.find("x");
  auto y = line.find("y");
  if (event.type == ScriptEvent::Type::kKey) {
    if (x != line.end() || y != line.end()) return "a key event has no \"x\" or \"y\"";
    auto key = line.find("key");
    if (key == line.end() || !key->is_string() || key->get<std::string>().empty()) {
      return "a key event needs \"key\", such as \"escape\"";
    }
    event.key = key->get<std::string>();
    if (event.key == "escape") event.key = engine::Input::kEscapeKey;
    if (event.key == "back") event.key = engine::Input::kAndroidBackKey;
    return {};
  }
  if (line.contains("key")) return "only a key event has \"key\"";
  if ((x == line.end()) != (y == line.end())) return "\"x\" and \"y\" go together";
  if (x == line.end()) {
    if (event.type == ScriptEvent::Type::kMove) return "a move event needs \"x\" and \"y\"";
    return {};
  }
  auto fraction = [](const Json& value, float& out) {
    if (!value.is_number()) return false;
    double number = value.get<double>();
    out = float(number);
    return number >= 0 && number <= 1;
  };
  engine::Vec2 position;
  if (!fraction(*x, position.x)) return "\"x\" must be a number from 0 to 1";
  if (!fraction(*y, position.y)) return "\"y\" must be a number from 0 to 1";
  event.position = position;
  return {};
}

}  // namespace

ParsedScript InputScript::Parse(std::istream& in, const std::string& fileName) {
  ParsedScript script;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& what) {
      script.events.clear();
      script.error = fileName + ":" + std::to_string(number) + ": " + what;
      return script;
    };
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) return fail("not valid JSON");
    ScriptEvent event;
    std::string error = ReadEvent(line, event);
    if (!error.empty()) return fail(error);
    if (!script.events.empty() && event.t < script.events.back().t) {
      return fail("\"t\" goes back in time (the line before has " +
                  Json(script.events.back().t).dump() + ")");
    }
    script.events.push_back(std::move(event));
  }
  return script;
}

ParsedScript InputScript::Load(const std::string& path) {
  AtomicFile::ReadResult file = AtomicFile::Read(path, kMaxScriptBytes);
  if (file.status != AtomicFile::ReadStatus::kOk)
    return {{}, path + ": cannot be read: " + file.error};
  std::istringstream in(std::string(file.bytes.begin(), file.bytes.end()));
  return Parse(in, path);
}

void InputScript::BeginFrame(engine::Engine& engine) {
  auto* input = engine.GetSystem<engine::Input>();
  if (!input) return;
  for (std::string& key : keysToRelease_) input->Feed(engine::InputEvent::KeyUp(std::move(key)));
  keysToRelease_.clear();

  const engine::Screen& screen = engine.screen();
  // A little slack, so an event at t = 1 is not a frame late after sixty sums of 1/60.
  const double now = engine.time().realtime + 1e-9;
  for (; next_ < events_.size() && events_[next_].t <= now; ++next_) {
    const ScriptEvent& event = events_[next_];
    if (event.position) {
      pointer_ = {event.position->x * float(screen.width),
                  event.position->y * float(screen.height)};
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
        keysToRelease_.push_back(event.key);
        break;
    }
  }
}

}  // namespace brickfall
