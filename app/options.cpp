/*
 * Turns command-line words into an Options value, or into the text of the first error found. A
 * page's address parameters take the same route: ArgumentsFromQuery rewrites the ones it knows as
 * "--name" and value words, and ParseOptions then reads those as if they had been typed. The small
 * parsers at the top convert one word each and report failure by returning false, which
 * ParseOptions turns into a message. File names and level ids are stored as given; whether they
 * exist is for the code that uses them to find out.
 */
#include "app/options.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/services/cloud_account.hpp"
#include "state/game_languages.hpp"

namespace brickfall {

namespace {

// Longest run --seconds may ask for: about 115 days, which keeps a headless run's frame count
// (seconds × 60) far inside a long.
constexpr double kMaxSeconds = 1e7;

/// A decimal number from `low` to `high`, the whole text; refuses "nan", "inf", hexadecimal and
/// anything out of range (which a later conversion to an integer could not hold).
bool ParseBoundedNumber(const std::string& text, double low, double high, double& out) {
  // strtod would read "0x10", "nan" and "inf", and each of these contains an x or an n. An
  // exponent has neither, so "1e3" passes as 1000.
  if (text.empty() || text.find_first_of("xXnN") != std::string::npos) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an ERANGE left by an
  // earlier call would refuse a good number.
  errno = 0;
  double value = std::strtod(text.c_str(), &end);
  // `end` is where the number stopped. For "10s" it points at the s, and for "abc" at the start of
  // the text, so both are refused; "1e999" overflows and sets ERANGE.
  if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
  // Both limits are allowed themselves. `out` is written only after this check, so a refused text
  // leaves the caller's value alone.
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// The name must match exactly, including case; with no match `out` keeps its value.
bool ParseAdverts(const std::string& text, AdvertSource& out) {
  static constexpr std::pair<const char*, AdvertSource> kNames[] = {
      {"house", AdvertSource::kHouse},
      {"fill", AdvertSource::kFill},
      {"fail", AdvertSource::kFail},
      {"never", AdvertSource::kNever},
      {"cancel", AdvertSource::kCancel}};
  for (const auto& [name, source] : kNames) {
    if (text == name) {
      out = source;
      return true;
    }
  }
  return false;
}

// from_chars takes no sign or leading space for an unsigned type and reports 4294967296 as out of
// range. The check on `end` refuses text with a tail, such as "7x". That text still stores 7 in
// `out`, so use `out` only when this returns true.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

/// "WxH" with both sides from kMinSide to kMaxSide pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
  constexpr int kMinSide = 64;
  constexpr int kMaxSide = 8192;
  // For "540x960" this finds 3: the width is read from the characters before it and the height
  // from those after it.
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  auto [wEnd, wError] = std::from_chars(begin, begin + x, width);
  auto [hEnd, hError] = std::from_chars(begin + x + 1, begin + text.size(), height);
  // Each number must fill its part completely. In "540x960x2" the height stops at the second x,
  // short of the end, and the size is refused. A negative side parses but fails the range check.
  // The sides are written before these checks, so on false they may hold refused values.
  return wError == std::errc() && hError == std::errc() && wEnd == begin + x &&
         hEnd == begin + text.size() && width >= kMinSide && width <= kMaxSide &&
         height >= kMinSide && height <= kMaxSide;
}

/// The game's options as a page's address may name them, and whether each takes a value.
struct OptionName {
  // The option's name without its leading dashes, as ParseOptions spells it.
  const char* name;
  bool takesValue;
};
// Keep this in step with ParseOptions. A name it does not know would end the start with "unknown
// option", and a wrong `takesValue` would either leave an option without its value or refuse the
// value as unwanted. An option missing here is ignored in an address.
constexpr OptionName kOptionNames[] = {
    {"help", false},      {"headless", false},    {"draw-every-frame", false},
    {"verbose", false},   {"export-save", false}, {"autoplay", false},
    {"data-dir", true},   {"seconds", true},      {"seed", true},
    {"size", true},       {"record", true},       {"log", true},
    {"dump-state", true}, {"import-save", true},  {"level", true},
    {"cloud", true},      {"screenshot", true},   {"until", true},
    {"adverts", true},    {"script", true},
};

}  // namespace

QueryArguments ArgumentsFromQuery(const std::vector<QueryParameter>& query) {
  QueryArguments out;
  // Parameters past the limit are dropped without an error. Unknown ones count towards it too.
  const std::size_t count = std::min(query.size(), kMaxQueryParameters);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [key, value] = query[i];
    const OptionName* option = nullptr;
    for (const OptionName& known : kOptionNames) {
      if (key == known.name) option = &known;
    }
    // An address may carry parameters that are not the game's, so an unknown name is skipped here,
    // while ParseOptions refuses an unknown word.
    if (!option) continue;
    // A switch is turned on by its name alone. Refusing a value keeps "headless=0" from turning on
    // what it seems to turn off.
    if (!option->takesValue && !value.empty()) {
      return {{},
              "?" + key + " takes no value (" + key + "=" +
                  (value.size() > 40 ? value.substr(0, 40) + "..." : value) + ")"};
    }
    // Measured in bytes, so a character outside ASCII counts more than once in UTF-8.
    if (value.size() > kMaxQueryValueBytes) {
      return {{},
              "the value of ?" + key + " is longer than " + std::to_string(kMaxQueryValueBytes) +
                  " bytes"};
    }
    // Name and value go in as separate words: seed=7 becomes "--seed" and "7". An empty value is
    // passed on as an empty word, which ParseOptions refuses with that option's own message.
    out.args.push_back("--" + key);
    if (option->takesValue) out.args.push_back(value);
  }
  return out;
}

// Exporting or importing a save ends the run before a window would open, so both count as
// windowless. Start relies on this to decide whether to draw a random seed and whether a display
// is needed.
bool OpensWindow(const Options& options) {
  return !options.headless && !options.exportSave && options.importSaveFile.empty();
}

// Written by hand, so a change to ParseOptions needs one here too. The advert defaults it quotes
// are chosen in AddSystems.
std::string Usage() {
  return "Usage: brickfall [options]\n"
         "\n"
         "Options:\n"
         "  --help                 show this help and exit\n"
         "  --data-dir DIR         keep the save file in DIR (default: $XDG_DATA_HOME/brickfall\n"
         "                         or ~/.local/share/brickfall)\n"
         "  --headless             run without a window or sound, on a virtual 60 fps clock\n"
         "  --draw-every-frame     a headless run draws every frame, as a window does (its\n"
         "                         screenshot then shows the frame drawn as a window would)\n"
         "  --seconds S            quit after S seconds (simulated in headless runs)\n"
         "  --seed N               seed of the random numbers (default: 1 headless, a fresh one\n"
         "                         for each window run)\n"
         "  --size WxH             size of the window or of the headless screen in pixels\n"
         "                         (default 540x960)\n"
         "  --log FILE             write the debug log to FILE instead of brickfall.log in the\n"
         "                         data folder (kept with the run before as brickfall.log.1);\n"
         "                         --log - writes it to the terminal, which otherwise shows\n"
         "                         errors only\n"
         "  --verbose              show the whole debug log on the terminal too\n"
         "  --dump-state FILE      at exit, write the game state as JSON to FILE\n"
         "  --level ID             start the play scene on level ID (such as a001)\n"
         "  --screenshot FILE      at exit, write the last frame as a PNG to FILE\n"
         "  --autoplay             the built-in player plays the level\n"
         "  --until EVENT          quit when EVENT happens (level-complete or game-over); exit 0\n"
         "                         then, 3 when the run ends first\n"
         "  --script FILE          play the input events of FILE, one JSON object a line:\n"
         "                         {\"t\": seconds, \"type\": \"down\"|\"up\"|\"move\"|\"key\",\n"
         "                         \"x\": 0..1, \"y\": 0..1 (from the bottom left), \"key\": "
         "\"escape\"}\n"
         "  --adverts MODE         where rewarded adverts come from: house (the game's own\n"
         "                         full-screen adverts; the default in a window), or scripted:\n"
         "                         fill (each loads and is watched to the end; the default in\n"
         "                         a headless run), fail (no load succeeds), never (no load\n"
         "                         finishes), cancel (each is closed early)\n"
         "  --record FILE          write your input as an input script, with the seed and the\n"
         "                         level, to FILE; play it back with --script FILE\n"
         "  --export-save          print the saved progress as a cloud document and exit\n"
         "  --import-save FILE     replace the saved progress by the cloud document in FILE\n"
         "                         (the old save is kept as brick.data.bak) and exit\n"
         "  --language CODE        save CODE as the language of the texts (en, de, fr, es,\n"
         "                         pt_BR, ru, or system: the system's, from LANGUAGE, LC_ALL,\n"
         "                         LC_MESSAGES or LANG)\n"
         "  --brick-marks on|off   save the brick marks setting (a shape on each colour)\n"
         "  --calm-motion on|off|system\n"
         "                         save the calm motion setting\n"
         "  --cloud URL            turn cloud save on with the brickfall-cloud server at URL\n"
         "                         (https://..., or http://127.0.0.1:PORT on this machine);\n"
         "                         remembered in the data folder. BRICKFALL_CLOUD_URL sets it\n"
         "                         for one run\n";
}

// Reads from left to right and stops at the first error, returning no options at all. When an
// option is repeated, the last one wins. --help does not end the reading, so a wrong word after it
// is still an error.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as the option's value, whatever it begins with, and moves `i` onto it so
    // that the loop does not read it as an option. In "--seed 7 --headless", `i` goes from 0 to 1
    // here and the loop continues at 2. False means that the words have run out.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // Holds the raw word of options that are stored as something other than text.
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--language") {
      // "system" is not a game language, so it is allowed separately. The message below lists the
      // codes by hand and must follow IsGameLanguage.
      if (!value(options.language) ||
          (options.language != "system" && !IsGameLanguage(options.language))) {
        return {{}, "--language needs en, de, fr, es, pt_BR, ru or system"};
      }
    } else if (arg == "--brick-marks") {
      if (!value(options.brickMarks) ||
          (options.brickMarks != "on" && options.brickMarks != "off")) {
        return {{}, "--brick-marks needs on or off"};
      }
    } else if (arg == "--calm-motion") {
      if (!value(options.calmMotion) ||
          (options.calmMotion != "on" && options.calmMotion != "off" &&
           options.calmMotion != "system")) {
        return {{}, "--calm-motion needs on, off or system"};
      }
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--draw-every-frame") {
      options.drawEveryFrame = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--export-save") {
      options.exportSave = true;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir) || options.dataDir.empty())
        return {{}, "--data-dir needs a folder"};
    } else if (arg == "--seconds") {
      double seconds = 0;
      if (!value(text) || !ParseBoundedNumber(text, 0, kMaxSeconds, seconds)) {
        return {{}, "--seconds needs a number of seconds from 0 to 10000000"};
      }
      options.seconds = seconds;
    } else if (arg == "--seed") {
      if (!value(text) || !ParseSeed(text, options.seed)) {
        return {{}, "--seed needs a whole number from 0 to 4294967295"};
      }
      // Tells a seed that was asked for from the default, even when the numbers are equal. Without
      // it, a script's recorded seed or a window run's random one would replace the seed given.
      options.seedGiven = true;
    } else if (arg == "--size") {
      // The smallest side is 64, so a width of 0 can stand for "no size given", as
      // ApplyRecordedRun and OpenWindow read it.
      if (!value(text) || !ParseSize(text, options.width, options.height)) {
        return {{}, "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192 (such as 540x960)"};
      }
    } else if (arg == "--record") {
      if (!value(options.recordFile) || options.recordFile.empty()) {
        return {{}, "--record needs a file"};
      }
    } else if (arg == "--log") {
      if (!value(options.logFile) || options.logFile.empty()) {
        return {{}, "--log needs a file, or - for the terminal"};
      }
    } else if (arg == "--dump-state") {
      if (!value(options.dumpStateFile) || options.dumpStateFile.empty()) {
        return {{}, "--dump-state needs a file"};
      }
    } else if (arg == "--import-save") {
      if (!value(options.importSaveFile) || options.importSaveFile.empty()) {
        return {{}, "--import-save needs a file"};
      }
    } else if (arg == "--level") {
      // Only an empty id is refused here; ReadOptions looks the level up in the catalogue
      // afterwards.
      if (!value(options.level) || options.level.empty()) return {{}, "--level needs a level id"};
    } else if (arg == "--cloud") {
      if (!value(options.cloudUrl) || options.cloudUrl.empty()) {
        return {{}, "--cloud needs the address of a brickfall-cloud server"};
      }
      // The check returns the reason an address is refused, or an empty text when it may be used.
      std::string problem = engine::CheckCloudServerUrl(options.cloudUrl);
      if (!problem.empty()) return {{}, problem};
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotFile) || options.screenshotFile.empty()) {
        return {{}, "--screenshot needs a file"};
      }
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--until") {
      if (!value(text)) return {{}, "--until needs level-complete or game-over"};
      if (text == "level-complete") {
        options.until = UntilEvent::kLevelComplete;
      } else if (text == "game-over") {
        options.until = UntilEvent::kGameOver;
      } else {
        return {{}, "--until needs level-complete or game-over, not \"" + text + "\""};
      }
    } else if (arg == "--adverts") {
      AdvertSource source{};
      if (!value(text) || !ParseAdverts(text, source)) {
        return {{}, "--adverts needs house, fill, fail, never or cancel"};
      }
      // Set only when the option is given; otherwise AddSystems picks the source by whether the
      // run is headless.
      options.adverts = source;
    } else if (arg == "--script") {
      if (!value(options.scriptFile) || options.scriptFile.empty()) {
        return {{}, "--script needs a file"};
      }
    } else {
      // A bare word ends up here as well: a level id needs --level in front of it.
      return {{}, "unknown option: " + arg};
    }
  }
  // Checked after the loop because the two options may come in either order. Start handles the
  // export first and returns, so with both given the import would never happen.
  if (options.exportSave && !options.importSaveFile.empty()) {
    return {{}, "--export-save and --import-save cannot be used together"};
  }
  // Both players feed the Input system, and in one run their events would mix.
  if (options.autoplay && !options.scriptFile.empty()) {
    return {{}, "--autoplay and --script cannot be used together"};
  }
  // ReadOptions recognises success by the options being present, not by the empty error.
  return {options, {}};
}

}  // namespace brickfall
