#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_loop.hpp"
#include "app/options.hpp"
#include "app/save_transfer.hpp"
#include "app/state_dump.hpp"
#include "menu/game_content.hpp"
#include "platform/engine.hpp"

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

  RegisterGameContent(engine);
  engine.LoadSceneNow("MainMenu");
  RunFrames(engine, options);

  if (!options.dumpStateFile.empty()) {
    std::ofstream out(options.dumpStateFile);
    out << DumpState(engine).dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "brickfall: cannot write %s\n", options.dumpStateFile.c_str());
      return 1;
    }
  }
  return 0;
}
