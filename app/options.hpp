#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/advert_set_up.hpp"

namespace brickfall {

/// What a run waits for before it quits by itself.
enum class UntilEvent {
  kNone,
  /// The level-complete window is up.
  kLevelComplete,
  /// The game is over (no heart was left for a lost ball).
  kGameOver,
};

/// What the command line asked for.
struct Options {
  bool help = false;
  std::string dataDir;
  bool headless = false;
  /// A headless run draws every frame, as a window does.
  bool drawEveryFrame = false;
  /// Quit after this many seconds (simulated in headless runs); none: run until closed.
  std::optional<double> seconds;
  std::uint32_t seed = 1;
  /// True when --seed was given; a window run without it takes a fresh seed.
  bool seedGiven = false;
  /// Size of the window, or of the headless screen, pixels; 0 for the default 540 × 960.
  int width = 0;
  int height = 0;
  /// Writes the player's input as an input script, with the seed and level, to this file.
  std::string recordFile;
  /// Where the debug log goes besides the terminal: a file, or "-" for the terminal itself
  /// (every line there); empty: brickfall.log in the data folder.
  std::string logFile;
  /// Every log line on the terminal too (otherwise only errors).
  bool verbose = false;
  std::string dumpStateFile;
  bool exportSave = false;
  std::string importSaveFile;
  std::string level;
  std::string screenshotFile;
  /// The cloud save server to use from now on; empty: the one remembered, if any.
  std::string cloudUrl;
  /// The built-in player plays the level.
  bool autoplay = false;
  /// Quit when this happens (exit 0), or exit 3 when the run ends first.
  UntilEvent until = UntilEvent::kNone;
  /// Input events to play, one JSON object a line.
  std::string scriptFile;
  /// Where rewarded adverts come from; none given: scripted fills in a headless run, the house
  /// adverts in a window.
  std::optional<AdvertSource> adverts;
  /// Settings to save before the game starts, as the settings window would: a language code
  /// ("system" for the system's), and brick marks and calm motion ("on", "off"; calm motion
  /// also "system"). Empty: left as saved.
  std::string language;
  std::string brickMarks;
  std::string calmMotion;
};

/// The result of reading the command line: options, or an error message.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

/// Reads the arguments after the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

/// One parameter of a page's address, decoded: ?level=a001 is {"level", "a001"}, ?autoplay is
/// {"autoplay", ""}.
using QueryParameter = std::pair<std::string, std::string>;

/// Parameters of a page's address read at most, and the longest name or value taken, bytes.
inline constexpr std::size_t kMaxQueryParameters = 64;
inline constexpr std::size_t kMaxQueryValueBytes = 2048;

/// The command-line arguments that a page's address asks for: each of the game's own options
/// becomes its argument (?level=a001&autoplay gives --level a001 --autoplay); any other
/// parameter, such as a link's utm_source or fbclid, is left alone. Only the first
/// kMaxQueryParameters parameters are read. An error names an option of the game given a value
/// it cannot take (a flag with a value, a value longer than kMaxQueryValueBytes).
struct QueryArguments {
  std::vector<std::string> args;
  std::string error;
};
QueryArguments ArgumentsFromQuery(const std::vector<QueryParameter>& query);

/// Whether the run opens a window: not headless, and not a save export or import (which need
/// no display and no fresh seed).
bool OpensWindow(const Options& options);

/// The usage text printed by --help and after an error.
std::string Usage();

}  // namespace brickfall
