/*
 * Checks the reader of input scripts and the playing of their events. Parsing turns each line into
 * an event or stops with an error that names file and line, and a script with an error holds no
 * events. The last test adds a parsed script to a bare engine next to the input system and steps
 * it frame by frame, to see when each event reaches the pointer and the keys.
 */
#include "app/input_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

// The name given here is only a label for error messages; the text comes from the string.
ParsedScript ParseText(const std::string& text) {
  std::istringstream in(text);
  return InputScript::Parse(in, "play.jsonl");
}

TEST(InputScriptTest, ReadsEveryKindOfEvent) {
  ParsedScript script = ParseText(
      "{\"t\": 0, \"type\": \"move\", \"x\": 0.25, \"y\": 0.5}\n"
      "\n"
      "{\"t\": 0.5, \"type\": \"down\"}\n"
      "{\"t\": 1, \"type\": \"up\", \"x\": 1, \"y\": 0}\n"
      "{\"t\": 1, \"type\": \"key\", \"key\": \"escape\"}\n"
      "{\"t\": 2, \"type\": \"key\", \"key\": \"Space\"}\n");
  ASSERT_EQ(script.error, "");
  // Six lines give five events, because the blank line is skipped.
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events[0].type, ScriptEvent::Type::kMove);
  EXPECT_EQ(script.events[0].position->x, 0.25f);
  EXPECT_EQ(script.events[1].type, ScriptEvent::Type::kDown);
  // A press may leave out its position; it then happens where the pointer already is.
  EXPECT_FALSE(script.events[1].position);
  EXPECT_DOUBLE_EQ(script.events[2].t, 1);
  // The lower-case name is turned into the engine's own name for the key, while "Space" below is
  // kept as written.
  EXPECT_EQ(script.events[3].key, engine::Input::kEscapeKey);
  EXPECT_EQ(script.events[4].key, "Space");
}

TEST(InputScriptTest, NamesTheFileAndLineOfAWrongLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"t\": 0, \"type\": \"move\"", "play.jsonl:2: not valid JSON"},
      {"[1, 2]", "play.jsonl:2: not a JSON object"},
      {"{\"type\": \"down\"}", "play.jsonl:2: missing \"t\""},
      {"{\"t\": -1, \"type\": \"down\"}", "play.jsonl:2: \"t\" must be a number"},
      {"{\"t\": \"soon\", \"type\": \"down\"}", "play.jsonl:2: \"t\" must be a number"},
      {"{\"t\": 0.5, \"type\": \"down\"}", "play.jsonl:2: \"t\" goes back in time"},
      {"{\"t\": 2}", "play.jsonl:2: missing \"type\""},
      {"{\"t\": 2, \"type\": \"tap\"}", "play.jsonl:2: \"type\" must be"},
      {"{\"t\": 2, \"type\": \"click\"}", "play.jsonl:2: a click needs \"button\""},
      {"{\"t\": 2, \"type\": \"click\", \"button\": \"b\", \"x\": 0, \"y\": 0}",
       "play.jsonl:2: a click has only"},
      {"{\"t\": 2, \"type\": \"down\", \"button\": \"b\"}", "play.jsonl:2: only a click"},
      {"{\"seed\": 3}", "play.jsonl:2: unknown field \"seed\""},  // only first
      {"{\"t\": 2, \"type\": \"move\"}", "play.jsonl:2: a move event needs \"x\" and \"y\""},
      {"{\"t\": 2, \"type\": \"down\", \"x\": 0.5}", "play.jsonl:2: \"x\" and \"y\" go together"},
      {"{\"t\": 2, \"type\": \"down\", \"x\": 1.5, \"y\": 0}", "play.jsonl:2: \"x\" must be"},
      {"{\"t\": 2, \"type\": \"down\", \"x\": 0, \"y\": \"top\"}", "play.jsonl:2: \"y\" must be"},
      {"{\"t\": 2, \"type\": \"key\"}", "play.jsonl:2: a key event needs \"key\""},
      {"{\"t\": 2, \"type\": \"key\", \"key\": \"a\", \"x\": 0, \"y\": 0}",
       "play.jsonl:2: a key event has no"},
      {"{\"t\": 2, \"type\": \"up\", \"key\": \"a\"}", "play.jsonl:2: only a key event"},
      {"{\"t\": 2, \"type\": \"up\", \"tpye\": 1}", "play.jsonl:2: unknown field \"tpye\""},
      {"{\"t\": 2, \"type\": \"text\"}", "play.jsonl:2: a text event has only \"text\""},
      {"{\"t\": 2, \"type\": \"text\", \"text\": \"a\", \"key\": \"b\"}",
       "play.jsonl:2: a text event has only"},
      {"{\"t\": 2, \"type\": \"text\", \"text\": \"\"}", "play.jsonl:2: \"text\" takes 1 to 256"},
      {"{\"t\": 2, \"type\": \"text\", \"text\": \"a\\nb\"}",
       "play.jsonl:2: \"text\" takes printable ASCII only"},
      {"{\"t\": 2, \"type\": \"key\", \"key\": \"a\", \"text\": \"b\"}",
       "play.jsonl:2: only a text event"},
  };
  for (auto [line, error] : cases) {
    ParsedScript script = ParseText(std::string("{\"t\": 1, \"type\": \"down\"}\n") + line + "\n");
    // Finding the text at position 0 means that the message starts with it, so the table may give
    // just the beginning of a longer message.
    EXPECT_EQ(script.error.rfind(error, 0), 0u) << line << " gave: " << script.error;
    // The valid first line is dropped as well: a script is taken whole or not at all.
    EXPECT_TRUE(script.events.empty()) << line;
  }
}

TEST(InputScriptTest, AFileThatCannotBeReadIsAnError) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  // A missing file, a folder, a device that never ends and a device that is empty. Reading
  // /dev/zero to its end would never return, so it has to be refused without that.
  const std::string cases[] = {"/nonexistent/play.jsonl", dir.File("folder"), "/dev/zero",
                               "/dev/null"};
  for (const std::string& path : cases) {
    ParsedScript script = InputScript::Load(path);
    EXPECT_EQ(script.error.rfind(path + ": cannot be read: ", 0), 0u) << script.error;
    EXPECT_TRUE(script.events.empty());
  }
}

TEST(InputScriptTest, FeedsEachEventInTheFrameItIsDue) {
  engine::Engine engine;
  ParsedScript script = ParseText(
      "{\"t\": 0.5, \"type\": \"move\", \"x\": 0.5, \"y\": 0.25}\n"
      "{\"t\": 1, \"type\": \"down\"}\n"
      "{\"t\": 1.5, \"type\": \"up\", \"x\": 0, \"y\": 1}\n"
      "{\"t\": 2, \"type\": \"key\", \"key\": \"escape\"}\n");
  ASSERT_EQ(script.error, "");
  // The script is added before the input system, so an event fed in a frame is seen by the input
  // in that same frame.
  auto& player = engine.AddSystem(std::make_unique<InputScript>(std::move(script.events)));
  auto& input = engine.AddSystem(std::make_unique<engine::Input>(engine));

  struct Frame {
    int frame;  // frames of 1/60 s from the start
    engine::Vec2 pointer;
    bool held;
    bool backKey;
  };
  // At 60 frames a second 0.5 s is frame 30, so frame 29 still shows the start position. The
  // fractions 0.5 and 0.25 of 540 by 960 give 270 and 240. The press at frame 60 has no position
  // and leaves the pointer there, and the release at frame 90 moves it to 0 and 960.
  const Frame expected[] = {
      {29, {0, 0}, false, false},    {30, {270, 240}, false, false}, {59, {270, 240}, false, false},
      {60, {270, 240}, true, false}, {90, {0, 960}, false, false},   {120, {0, 960}, false, true},
      {121, {0, 960}, false, false},
  };
  int frame = 0;
  for (const Frame& at : expected) {
    // Runs on from the previous row, so the rows must be in rising order of frames.
    while (frame < at.frame) {
      engine.Frame(1.0 / 60);
      ++frame;
    }
    EXPECT_EQ(input.pointerPosition(), at.pointer) << "frame " << at.frame;
    EXPECT_EQ(input.GetPointerButton(0), at.held) << "frame " << at.frame;
    EXPECT_EQ(input.backKeyPressed(), at.backKey) << "frame " << at.frame;
  }
  // A key event is a press with its release: the back key shows in frame 120 only, and nothing is
  // left held.
  EXPECT_FALSE(input.GetKey(engine::Input::kEscapeKey));
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace brickfall
