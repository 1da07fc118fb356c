/*
 * Writes the input queued for each frame as lines of JSON, after a first line that describes the
 * run. BeginFrame reads the Input system's queue without changing it, stamps the events with the
 * frame's time and turns pixel positions into fractions of the screen through ExactFraction.
 */
#include "app/input_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"

namespace brickfall {

namespace {

using Json = nlohmann::ordered_json;

/// Neighbouring floats tried on each side when the first fraction does not come back exactly.
constexpr int kFractionTries = 8;

}  // namespace

bool InputRecorder::Open(const std::string& path, std::uint32_t seed, const std::string& level,
                         int width, int height) {
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  Json start;
  start["seed"] = seed;
  if (!level.empty()) start["level"] = level;
  start["width"] = width;
  start["height"] = height;
  out_ << start.dump() << "\n";
  out_.flush();
  return bool(out_);
}

double InputRecorder::ExactFraction(float pixels, int size) {
  if (size <= 0) return 0;
  // The same arithmetic as the script player's: multiply in double, then round to float. If one
  // side changes, the other must follow, or positions stop matching.
  auto back = [size](float fraction) { return float(double(fraction) * size); };
  float guess = float(double(pixels) / size);
  float up = guess, down = guess;
  // The first pass tests the guess itself; each later one steps one float further up and down. If
  // none fits, the plain quotient is returned.
  for (int i = 0; i <= kFractionTries; ++i) {
    if (back(up) == pixels) return up;
    if (back(down) == pixels) return down;
    up = std::nextafter(up, 2.0f);
    down = std::nextafter(down, -1.0f);
  }
  return guess;
}

void InputRecorder::BeginFrame(engine::Engine& engine) {
  auto* input = engine.GetSystem<engine::Input>();
  if (!input || !out_ || input->queued().empty()) return;
  const engine::Screen& screen = engine.screen();
  const double t = engine.time().realtime;
  auto at = [&](Json line, engine::Vec2 position) {
    line["x"] = ExactFraction(position.x, screen.width);
    line["y"] = ExactFraction(position.y, screen.height);
    return line;
  };
  using Type = engine::InputEvent::Type;
  for (const engine::InputEvent& event : input->queued()) {
    Json line;
    line["t"] = t;
    switch (event.type) {
      case Type::kPointerMove:
        line["type"] = "move";
        line = at(line, event.position);
        break;
      case Type::kPointerDown:
      // Passes over the whole event, so no half-filled line is written.
      case Type::kPointerUp:
        // Only the left button presses objects and controls.
        if (event.button != 0) continue;
        line["type"] = event.type == Type::kPointerDown ? "down" : "up";
        line = at(line, event.position);
        break;
      case Type::kKeyDown:
      case Type::kKeyUp:
        line["type"] = event.type == Type::kKeyDown ? "keydown" : "keyup";
        line["key"] = event.key;
        break;
      default:
        // Wheel turns and touches have no script form.
        continue;
    }
    // Out of the range a script allows (a pointer dragged outside the window): kept inside.
    if (line.contains("x")) {
      // A pointer at x = -12 is written as 0; the script reader would refuse a negative fraction.
      // Such positions do not come back exactly.
      line["x"] = std::clamp(line["x"].get<double>(), 0.0, 1.0);
      line["y"] = std::clamp(line["y"].get<double>(), 0.0, 1.0);
    }
    out_ << line.dump() << "\n";
  }
  out_.flush();
}

}  // namespace brickfall
