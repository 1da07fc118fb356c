#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_loop.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "app/save_transfer.hpp"
#include "app/state_dump.hpp"
#include "autoplay/autoplayer.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/window/window.hpp"
#include "scenes/advert_set_up.hpp"
#include "scenes/game_content.hpp"
#include "state/level_data.hpp"
#include "state/level_id.hpp"
#include "state/scene_values.hpp"

namespace {

bool InCatalogue(const std::string& id) {
  if (!brickfall::IsValidLevelId(id)) return false;
  for (const brickfall::LevelData& level : brickfall::LevelData::CreateDefaultLevelsData()) {
    if (level.id == id) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brickfall;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedOptions parsed = ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "brickfall: %s\n\n%s", parsed.error.c_str(), Usage().c_str());
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (!options.level.empty() && !InCatalogue(options.level)) {
    std::fprintf(stderr, "brickfall: there is no level \"%s\" (levels run from a001 to j034)\n\n%s",
                 options.level.c_str(), Usage().c_str());
    return 2;
  }

  ParsedScript script;
  if (!options.scriptFile.empty()) {
    script = InputScript::Load(options.scriptFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "brickfall: %s\n", script.error.c_str());
      return 2;
    }
  }

  engine::Engine engine(engine::Device(options.dataDir), options.seed);
  if (!options.logFile.empty() && !engine.log().OpenFile(options.logFile)) {
    std::fprintf(stderr, "brickfall: cannot write the log file %s\n", options.logFile.c_str());
    return 2;
  }
  if (!engine.device().DataDirectoryUsable()) {
    std::fprintf(stderr, "brickfall: cannot use the data folder %s\n",
                 engine.device().DataDirectory().c_str());
    return 1;
  }
  engine.resources().SetRoot(engine::Resources::DefaultRoot(argv[0]));

  if (options.exportSave) return ExportSave(engine);
  if (!options.importSaveFile.empty()) return ImportSave(engine, options.importSaveFile);

  // Scripted and built-in players feed the input before the Input system applies it.
  if (!options.scriptFile.empty()) {
    engine.AddSystem(std::make_unique<InputScript>(std::move(script.events)));
  }
  if (options.autoplay) engine.AddSystem(std::make_unique<Autoplayer>(options.seed));
  AddGameSystems(engine);
  AddAdverts(engine, options.adverts.value_or(options.headless ? AdvertSource::kFill
                                                               : AdvertSource::kHouse));
  auto* renderer = engine.GetSystem<engine::Renderer>();
  // A headless run draws nothing until a screenshot asks for the last frame.
  if (options.headless) renderer->SetDrawing(false);
  engine::Window* window = nullptr;
  if (!options.headless) {
    auto opened = std::make_unique<engine::Window>();
    if (!opened->Open(engine)) {
      std::fprintf(stderr, "brickfall: no window could be opened; try --headless\n");
      return 1;
    }
    window = &engine.AddSystem(std::move(opened));
    if (auto* audio = engine.GetSystem<engine::AudioSystem>()) audio->OpenDevice();
  }
  RegisterGameContent(engine);
  if (!options.level.empty()) {
    SceneValues::selectedLevelID = options.level;
    engine.LoadSceneNow("LevelRoom");
  } else {
    engine.LoadSceneNow("MainMenu");
  }
  const bool happened = RunFrames(engine, options, window);

  int status = options.until == UntilEvent::kNone || happened ? 0 : 3;
  if (!options.screenshotFile.empty()) {
    if (!renderer->drawing()) renderer->Draw(engine);
    if (!renderer->Screenshot(options.screenshotFile)) {
      std::fprintf(stderr, "brickfall: cannot write %s\n", options.screenshotFile.c_str());
      status = 1;
    }
  }
  if (!options.dumpStateFile.empty()) {
    std::ofstream out(options.dumpStateFile);
    out << DumpState(engine).dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "brickfall: cannot write %s\n", options.dumpStateFile.c_str());
      status = 1;
    }
  }
  return status;
}
