/*
 * Feeds lists of command-line words to ParseOptions and compares the resulting fields, or the
 * error text when the words are refused. A refused list leaves options empty, so a parse that
 * should succeed is normally asserted before its fields are read. OpensWindow is then checked on
 * parsed results. The last two tests start from the parameters of a web address:
 * ArgumentsFromQuery turns them into the same kind of words, and the final test passes those on to
 * ParseOptions so that the names known to the two functions stay in step.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace brickfall {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  ParsedOptions parsed =
      ParseOptions({"--data-dir", "/tmp/x", "--headless", "--seconds", "2.5", "--seed", "42",
                    "--log", "run.log", "--dump-state", "state.json", "--level", "a003",
                    "--screenshot", "s.png", "--cloud", "https://cloud.example.org"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const Options& o = *parsed.options;
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_TRUE(o.headless);
  // The fallback of -1 turns a missing value into an ordinary mismatch instead of a read through
  // an empty optional. It cannot be mistaken for a parsed value, since negative seconds are
  // refused.
  EXPECT_DOUBLE_EQ(o.seconds.value_or(-1), 2.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.logFile, "run.log");
  EXPECT_EQ(o.dumpStateFile, "state.json");
  EXPECT_EQ(o.level, "a003");
  EXPECT_EQ(o.screenshotFile, "s.png");
  // From here on, the options that were not given are checked for their defaults, mixed with the
  // ones that were.
  EXPECT_FALSE(o.autoplay);
  EXPECT_EQ(o.until, UntilEvent::kNone);
  EXPECT_EQ(o.scriptFile, "");
  EXPECT_EQ(o.cloudUrl, "https://cloud.example.org");
  EXPECT_FALSE(o.verbose);
}

TEST(OptionsTest, TheLogGoesToTheTerminalWithVerboseOrLogDash) {
  ParsedOptions verbose = ParseOptions({"--verbose"});
  ASSERT_TRUE(verbose.options);
  EXPECT_TRUE(verbose.options->verbose);
  // A lone dash counts as the value of --log, not as another option. The parser stores it
  // unchanged and leaves its meaning to the code that opens the log.
  ParsedOptions dash = ParseOptions({"--log", "-"});
  ASSERT_TRUE(dash.options);
  EXPECT_EQ(dash.options->logFile, "-");
  EXPECT_FALSE(ParseOptions({"--log"}).options);
}

TEST(OptionsTest, ReadsThePlayerAndTheStopEvent) {
  struct Case {
    std::vector<std::string> args;
    bool autoplay;
    UntilEvent until;
    const char* script;
  };
  const Case cases[] = {
      {{"--autoplay", "--until", "level-complete"}, true, UntilEvent::kLevelComplete, ""},
      {{"--until", "game-over", "--script", "in.jsonl"}, false, UntilEvent::kGameOver, "in.jsonl"},
      {{"--autoplay"}, true, UntilEvent::kNone, ""},
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = ParseOptions(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    // The label reads args[0], so a row added to this table needs at least one word.
    EXPECT_EQ(parsed.options->autoplay, c.autoplay) << c.args[0];
    EXPECT_EQ(parsed.options->until, c.until) << c.args[0];
    EXPECT_EQ(parsed.options->scriptFile, c.script) << c.args[0];
  }
}

TEST(OptionsTest, ReadsWhereAdvertsComeFrom) {
  struct Case {
    const char* name;
    AdvertSource source;
  };
  const Case cases[] = {{"house", AdvertSource::kHouse},
                        {"fill", AdvertSource::kFill},
                        {"fail", AdvertSource::kFail},
                        {"never", AdvertSource::kNever},
                        {"cancel", AdvertSource::kCancel}};
  for (const Case& c : cases) {
    ParsedOptions parsed = ParseOptions({"--adverts", c.name});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->adverts, c.source) << c.name;
  }
  // An empty optional keeps "not given" apart from the five named sources, so a run can still tell
  // whether the player chose one.
  EXPECT_FALSE(ParseOptions({}).options->adverts) << "none given: the run's own default";
}

TEST(OptionsTest, ReadsTheSizeTheRecordingAndWhetherASeedWasGiven) {
  ParsedOptions parsed = ParseOptions({"--size", "1920x1080", "--record", "play.jsonl"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->width, 1920);
  EXPECT_EQ(parsed.options->height, 1080);
  EXPECT_EQ(parsed.options->recordFile, "play.jsonl");
  // The flag records that --seed was present, whatever its number, because the value of seed alone
  // cannot tell a default from a choice.
  EXPECT_FALSE(parsed.options->seedGiven) << "a window run then takes a fresh seed";
  parsed = ParseOptions({"--seed", "1"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->seedGiven);
}

TEST(OptionsTest, OnlyAPlayWithoutHeadlessOpensAWindow) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{}, true},
      {{"--level", "a001"}, true},
      {{"--headless"}, false},
      {{"--export-save"}, false},
      {{"--import-save", "in.json"}, false},
  };
  for (const auto& [args, window] : cases) {
    ParsedOptions parsed = ParseOptions(args);
    ASSERT_TRUE(parsed.options);
    // The first row has no words at all, so its label must not touch args[0].
    EXPECT_EQ(OpensWindow(*parsed.options), window) << (args.empty() ? "" : args[0]);
  }
}

TEST(OptionsTest, RejectsBadInput) {
  struct Case {
    std::vector<std::string> args;
    const char* errorFragment;
  };
  // The number rows sit close to the limits. 1e300 fits a double but exceeds 10000000, while 1e400
  // does not even fit a double; 10000000.5 is half a second too long, and 4294967296 is 2^32, one
  // more than 32 bits can hold. Hexadecimal, a trailing space and an empty word are refused too,
  // so the whole word must be a plain number. The sizes 20x960 and 540x9600 are well formed and
  // fail on their numbers alone.
  const Case cases[] = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "soon"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "1e300"}, "seconds from 0 to 10000000"},
      {{"--seconds", "1e400"}, "--seconds"},
      {{"--seconds", "10000000.5"}, "--seconds"},
      {{"--seconds", "0x10"}, "--seconds"},
      {{"--seconds", "5 "}, "--seconds"},
      {{"--seconds", ""}, "--seconds"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "1e3"}, "--seed"},
      {{"--seed", "x"}, "--seed"},
      {{"--seed", "99999999999"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},
      {{"--export-save", "--import-save", "f"}, "cannot be used together"},
      {{"--until"}, "--until needs level-complete or game-over"},
      {{"--until", "victory"}, "not \"victory\""},
      {{"--script"}, "--script needs a file"},
      {{"--script", ""}, "--script needs a file"},
      {{"--autoplay", "--script", "in.jsonl"}, "cannot be used together"},
      {{"--adverts"}, "--adverts needs house, fill, fail, never or cancel"},
      {{"--adverts", "lots"}, "--adverts needs"},
      {{"--cloud"}, "--cloud needs the address"},
      {{"--cloud", "http://cloud.example.org"}, "without encryption"},
      {{"--cloud", "ftp://127.0.0.1"}, "must be an https:// address"},
      {{"--size"}, "--size needs"},
      {{"--size", "540"}, "--size needs"},
      {{"--size", "540x"}, "--size needs"},
      {{"--size", "20x960"}, "--size needs"},
      {{"--size", "540x9600"}, "--size needs"},
      {{"--size", "540x960x2"}, "--size needs"},
      {{"--record"}, "--record needs a file"},
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = ParseOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.args[0];
    // A row gives just a fragment of the message, so the wording around it may change freely. What
    // must stay is the name of the option or the reason.
    EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos) << parsed.error;
  }
}

TEST(OptionsTest, NumbersAtTheirBoundsAreTaken) {
  // Both limits are inclusive: 4294967295 is 2^32 - 1, the largest 32-bit seed, and its neighbour
  // 4294967296 is refused in the table above.
  ParsedOptions parsed = ParseOptions({"--seconds", "10000000", "--seed", "4294967295"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->seconds, 1e7);
  EXPECT_EQ(parsed.options->seed, 4294967295u);
  parsed = ParseOptions({"--seconds", "0", "--seed", "0"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // Comparing the optional itself with 0 also proves that it is set, since an empty optional never
  // equals a number. Zero seconds is thus a real request, distinct from no limit given.
  EXPECT_EQ(parsed.options->seconds, 0);
}

TEST(OptionsTest, APageAddressGivesOnlyTheGamesOwnOptions) {
  struct Case {
    std::vector<QueryParameter> query;
    std::vector<std::string> args;
    const char* errorFragment;  // empty: no error
  };
  // One byte over the limit. The table uses it twice: under "level" it is an error, under
  // "utm_content" it is ignored, so the length matters only for names that the game knows.
  const std::string longValue(kMaxQueryValueBytes + 1, 'a');
  // Names must match exactly, so "--level", "Level" and an empty name yield no words. A flag
  // becomes one word and refuses a value such as "1"; an option that takes a value becomes two
  // words, even when the value is empty.
  const Case cases[] = {
      // The README's examples.
      {{{"level", "a001"}, {"autoplay", ""}, {"until", "level-complete"}},
       {"--level", "a001", "--autoplay", "--until", "level-complete"},
       ""},
      {{{"export-save", ""}}, {"--export-save"}, ""},
      // A link from an advert or a newsletter: the tracking parameters are left alone.
      {{{"utm_source", "news"}, {"fbclid", "IwAR0x"}, {"level", "b015"}, {"x", ""}},
       {"--level", "b015"},
       ""},
      {{{"--level", "a001"}, {"Level", "a002"}, {"", "a003"}}, {}, ""},
      // An option without its value is passed on for the parser to name.
      {{{"seed", ""}}, {"--seed", ""}, ""},
      {{{"autoplay", "1"}}, {}, "?autoplay takes no value"},
      {{{"level", longValue}}, {}, "longer than 2048 bytes"},
      {{{"utm_content", longValue}}, {}, ""},
  };
  for (const Case& c : cases) {
    QueryArguments got = ArgumentsFromQuery(c.query);
    // Rows that expect an error check its text alone. The others need an empty error and the same
    // words in the order of the address.
    if (*c.errorFragment) {
      EXPECT_NE(got.error.find(c.errorFragment), std::string::npos) << got.error;
    } else {
      EXPECT_EQ(got.error, "");
      EXPECT_EQ(got.args, c.args);
    }
  }

  // Only the first parameters are read, however long the address.
  std::vector<QueryParameter> many(kMaxQueryParameters, {"utm_term", "x"});
  // This parameter comes one past the limit. The fillers before it yield no words themselves but
  // still use up the allowance, so "level" is not reached.
  many.push_back({"level", "a001"});
  EXPECT_EQ(ArgumentsFromQuery(many).args, std::vector<std::string>{});
}

TEST(OptionsTest, EveryOptionAnAddressNamesIsOneTheParserKnows) {
  // A flag alone parses; an option that takes a value wants one.
  for (const char* name :
       {"help", "headless", "draw-every-frame", "verbose", "export-save", "autoplay"}) {
    // An empty value stands for a parameter without one, which is the form a flag takes in an
    // address.
    QueryArguments got = ArgumentsFromQuery({{name, ""}});
    ASSERT_EQ(got.args.size(), 1u) << name;
    EXPECT_TRUE(ParseOptions(got.args).options) << name;
  }
  for (const char* name :
       {"data-dir", "seconds", "seed", "size", "record", "log", "dump-state", "import-save",
        "level", "cloud", "screenshot", "until", "adverts", "script"}) {
    QueryArguments got = ArgumentsFromQuery({{name, ""}});
    // The two words are the option's name and its empty value.
    ASSERT_EQ(got.args.size(), 2u) << name;
    ParsedOptions parsed = ParseOptions(got.args);
    // The parser may well refuse the empty value, so success is not required here. Only an
    // "unknown option" error would show that the two functions disagree about a name.
    EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace brickfall
