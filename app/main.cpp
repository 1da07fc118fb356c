#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/game_loop.hpp"
#include "app/input_recorder.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "app/run_log.hpp"
#include "app/save_transfer.hpp"
#include "app/setting_options.hpp"
#include "app/state_dump.hpp"
#include "autoplay/autoplay_level_prover.hpp"
#include "autoplay/autoplayer.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "engine/i18n/system_languages.hpp"
#include "engine/render/renderer.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "engine/window/window.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/game_content.hpp"
#include "state/level_data.hpp"
#include "state/level_id.hpp"
#include "state/scene_values.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/web/browser_file_exchange.hpp"
#include "engine/web/browser_page.hpp"
#include "engine/web/indexed_db_storage.hpp"
#endif

namespace brickfall {
namespace {

bool InCatalogue(const std::string& id) {
  if (!IsValidLevelId(id)) return false;
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    if (level.id == id) return true;
  }
  return false;
}

/// The cloud server: --cloud (remembered), else BRICKFALL_CLOUD_URL (this run), else the one in
/// the account file. False, with the reason printed, for an address that may not be used.
bool SetUpCloudServer(engine::Engine& engine, const std::string& fromOption) {
  auto* services = engine.GetSystem<engine::CloudGameServices>();
  const char* fromEnvironment = std::getenv("BRICKFALL_CLOUD_URL");
  std::string url = !fromOption.empty() ? fromOption : fromEnvironment ? fromEnvironment : "";
  if (!services || url.empty()) return true;
  std::string error;
  if (services->UseServer(url, !fromOption.empty(), &error)) return true;
  std::fprintf(stderr, "brickfall: %s\n", error.c_str());
  return false;
}

/// The options of the command line; none, with `status` set, when the program ends here (help,
/// or an error already printed).
std::optional<Options> ReadOptions(int argc, char** argv, int& status) {
#ifdef __EMSCRIPTEN__
  // The page passes its address's parameters, each as a name and a value; the page shows the
  // reason when the game stops here, and a command line's usage would not help there.
  std::vector<QueryParameter> query;
  for (int i = 1; i + 1 < argc; i += 2) query.emplace_back(argv[i], argv[i + 1]);
  QueryArguments fromQuery = ArgumentsFromQuery(query);
  ParsedOptions parsed = fromQuery.error.empty() ? ParseOptions(fromQuery.args)
                                                 : ParsedOptions{std::nullopt, fromQuery.error};
  const std::string usage;
#else
  ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  const std::string usage = Usage();
#endif
  if (!parsed.options) {
    std::fprintf(stderr, "brickfall: %s\n", parsed.error.c_str());
    if (!usage.empty()) std::fprintf(stderr, "\n%s", usage.c_str());
    status = 2;
    return std::nullopt;
  }
  if (parsed.options->help) {
    std::fputs(Usage().c_str(), stdout);
    status = 0;
    return std::nullopt;
  }
  const std::string& level = parsed.options->level;
  if (!level.empty() && !InCatalogue(level)) {
    std::fprintf(stderr, "brickfall: there is no level \"%s\" (levels run from a001 to j034)\n%s",
                 level.c_str(), usage.c_str());
    status = 2;
    return std::nullopt;
  }
  return parsed.options;
}

/// A recorded script replays the run it was recorded in (seed, level, window size), unless the
/// command line says otherwise; false, with an error printed, for a level not in the catalogue.
bool ApplyRecordedRun(Options& options, const ParsedScript& script) {
  if (script.seed && !options.seedGiven) options.seed = *script.seed;
  if (!script.level.empty() && options.level.empty()) {
    if (!InCatalogue(script.level)) {
      std::fprintf(stderr, "brickfall: %s names no level of the catalogue (\"%s\")\n",
                   options.scriptFile.c_str(), script.level.c_str());
      return false;
    }
    options.level = script.level;
  }
  if (script.width > 0 && options.width == 0) {
    options.width = script.width;
    options.height = script.height;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
/// Whether a desktop session is there to show a window in (X11 or Wayland).
bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}
#endif

/// The data directory: the one asked for, else the platform's own (in a browser, the folder kept
/// in IndexedDB).
std::string DataDirectory(const Options& options) {
#ifdef __EMSCRIPTEN__
  if (options.dataDir.empty()) return engine::web::IndexedDbStorage::DataFolder();
#endif
  return options.dataDir;
}

/// Sends the log where it goes and checks the data directory; 0, or the exit status after an
/// error.
int PrepareEngine(engine::Engine& engine, const Options& options, const char* program) {
#ifdef __EMSCRIPTEN__
  (void)options;  // every line goes to the page's console, at its level
#else
  LogToTerminal(engine, options);
#endif
  if (!engine.device().DataDirectoryUsable()) {
    std::fprintf(stderr, "brickfall: cannot use the data folder %s\n",
                 engine.device().DataDirectory().c_str());
    return 1;
  }
#ifndef __EMSCRIPTEN__
  // A save export or import plays nothing: its log gets a file only when one is named.
  const bool plays = !options.exportSave && options.importSaveFile.empty();
  std::string error;
  if ((plays || !options.logFile.empty()) && !OpenLogFile(engine, options, error)) {
    std::fprintf(stderr, "brickfall: %s\n", error.c_str());
    return 2;
  }
#endif
  engine.resources().SetRoot(engine::Resources::DefaultRoot(program));
#ifdef __EMSCRIPTEN__
  engine.SetStorage(std::make_unique<engine::web::IndexedDbStorage>());
#endif
  return 0;
}

/// The window, sized by the page in a browser; null (and an error printed) when none opens.
engine::Window* OpenWindow(engine::Engine& engine, const Options& options) {
  engine::WindowOptions windowOptions;
  if (options.width > 0) {
    windowOptions.width = options.width;
    windowOptions.height = options.height;
  }
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas; the game sets the resolution it draws at.
  auto& page = engine.AddSystem(std::make_unique<engine::web::BrowserPage>(engine));
  windowOptions.width = page.canvasWidth();
  windowOptions.height = page.canvasHeight();
  windowOptions.resizable = false;
#endif
  auto opened = std::make_unique<engine::Window>();
  if (!opened->Open(engine, windowOptions)) {
    std::fprintf(stderr, "brickfall: no window could be opened; try --headless\n");
    return nullptr;
  }
  engine::Window& window = engine.AddSystem(std::move(opened));
  if (auto* audio = engine.GetSystem<engine::AudioSystem>(); audio && !audio->OpenDevice()) {
    engine.log().Info("Playing without sound: " + audio->deviceError());
  }
  return &window;
}

/// Adds the players that feed input, the game's systems and, unless headless, the window;
/// false when a window was wanted and none opened.
bool AddSystems(engine::Engine& engine, const Options& options, ParsedScript script,
                engine::Window*& window) {
  // Scripted and built-in players feed the input before the Input system applies it.
  if (!options.scriptFile.empty()) {
    engine.AddSystem(std::make_unique<InputScript>(std::move(script.events)));
  }
  // The recorder sees each frame's events just before the Input system applies them.
  if (!options.recordFile.empty()) {
    auto recorder = std::make_unique<InputRecorder>();
    const engine::Screen& screen = engine.screen();
    if (!recorder->Open(options.recordFile, options.seed, options.level, screen.OuterWidth(),
                        screen.height)) {
      std::fprintf(stderr, "brickfall: cannot write %s\n", options.recordFile.c_str());
      return false;
    }
    engine.AddSystem(std::move(recorder));
  }
  if (options.autoplay) engine.AddSystem(std::make_unique<Autoplayer>(options.seed));
  AddGameSystems(engine);
  // The maker's "Check it can be finished".
  engine.AddSystem(std::make_unique<AutoplayLevelProver>(engine));
#ifdef __EMSCRIPTEN__
  // Export and Import of levels through the page's downloads and file picker.
  engine.AddSystem(std::make_unique<engine::web::BrowserFileExchange>());
#endif
  AddAdverts(engine, options.adverts.value_or(options.headless ? AdvertSource::kFill
                                                               : AdvertSource::kHouse));
  // A headless run draws nothing until a screenshot asks for the last frame.
  if (options.headless && !options.drawEveryFrame) {
    engine.GetSystem<engine::Renderer>()->SetDrawing(false);
  }
  window = options.headless ? nullptr : OpenWindow(engine, options);
  return options.headless || window != nullptr;
}

void StartFirstScene(engine::Engine& engine, const Options& options) {
  RegisterGameContent(engine);
  if (!options.level.empty()) {
    SceneValues::selectedLevelID = options.level;
    engine.LoadSceneNow("LevelRoom");
  } else {
    engine.LoadSceneNow("MainMenu");
  }
}

#ifndef __EMSCRIPTEN__
/// Writes the screenshot and the state dump asked for after the run; the exit status.
int WriteRunResults(engine::Engine& engine, const Options& options, int status) {
  if (!options.screenshotFile.empty()) {
    auto* renderer = engine.GetSystem<engine::Renderer>();
    if (!renderer->drawing()) renderer->Draw(engine);
    if (!renderer->Screenshot(options.screenshotFile)) {
      std::fprintf(stderr, "brickfall: cannot write %s\n", options.screenshotFile.c_str());
      status = 1;
    }
  }
  if (!options.dumpStateFile.empty()) {
    const std::string text = DumpState(engine).dump(2) + "\n";
    std::string error;
    if (!engine::AtomicFile::WriteText(options.dumpStateFile, text, &error,
                                       engine::AtomicFile::Access::kShared)) {
      std::fprintf(stderr, "brickfall: cannot write %s: %s\n", options.dumpStateFile.c_str(),
                   error.c_str());
      status = 1;
    }
  }
  return status;
}
#endif

/// Starts the game and runs it; the exit status. In a browser it returns only when the game
/// stopped before its first frame.
int Start(int argc, char** argv) {
  int status = 0;
  std::optional<Options> read = ReadOptions(argc, argv, status);
  if (!read) return status;
  Options& options = *read;

  ParsedScript script;
  if (!options.scriptFile.empty()) {
    script = InputScript::Load(options.scriptFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "brickfall: %s\n", script.error.c_str());
      return 2;
    }
    if (!ApplyRecordedRun(options, script)) return 2;
  }
  // Headless runs keep their seed (1 unless given), so that they repeat; a window run plays a
  // new game each time.
  if (OpensWindow(options) && !options.seedGiven) options.seed = std::random_device{}();
#ifndef __EMSCRIPTEN__
  if (OpensWindow(options) && !HasDisplay()) {
    std::fprintf(stderr, "brickfall: No display found; use --headless\n");
    return 1;
  }
#endif

  engine::Engine engine(engine::Device(DataDirectory(options)), options.seed);
  // The headless screen (a window sets its own size when it opens).
  engine.screen().Fit(options.width > 0 ? options.width : engine.screen().width,
                      options.height > 0 ? options.height : engine.screen().height);
  if (int failed = PrepareEngine(engine, options, argv[0])) return failed;
#ifndef __EMSCRIPTEN__
  // The page tells the browser's languages itself (BrowserPage).
  engine.device().SetPreferredLanguages(
      engine::SystemLanguages::FromEnvironment([](const char* name) { return std::getenv(name); }));
#endif
  if (options.exportSave) return ExportSave(engine);
  if (!options.importSaveFile.empty()) return ImportSave(engine, options.importSaveFile);

  SaveSettingOptions(engine, options);

  engine::Window* window = nullptr;
  if (!AddSystems(engine, options, std::move(script), window)) return 1;
  if (!SetUpCloudServer(engine, options.cloudUrl)) return 2;
  StartFirstScene(engine, options);
#ifdef __EMSCRIPTEN__
  RunFramesInBrowser(engine, options);
#else
  const bool happened = RunFrames(engine, options, window);
  return WriteRunResults(engine, options, RunStatus(options, happened));
#endif
}

}  // namespace
}  // namespace brickfall

int main(int argc, char** argv) {
  const int status = brickfall::Start(argc, argv);
#ifdef __EMSCRIPTEN__
  // The page shows why, from what the game printed, instead of a black canvas.
  engine::web::BrowserPage::Tell("stopped " + std::to_string(status));
#endif
  return status;
}
