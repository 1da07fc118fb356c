// The input script reader of --script. Any text either gives events or is refused with the
// line that is wrong; events given have finite times that never go back, and positions within
// the screen.

#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/input_script.hpp"
#include "fuzz_check.hpp"

using brickfall::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  brickfall::ParsedScript script = brickfall::InputScript::Parse(in, "fuzz.jsonl");
  if (!script.error.empty()) {
    Require(script.events.empty(), "a refused script gives no events");
    Require(script.error.rfind("fuzz.jsonl:", 0) == 0, "a refused script names its line");
    return 0;
  }
  double last = 0;
  for (const brickfall::ScriptEvent& event : script.events) {
    Require(std::isfinite(event.t) && event.t >= last, "times are finite and never go back");
    last = event.t;
    if (event.position) {
      Require(event.position->x >= 0 && event.position->x <= 1 && event.position->y >= 0 &&
                  event.position->y <= 1,
              "positions are within the screen");
    }
  }
  return 0;
}
