#include "app/save_transfer.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cloud/cloud_document.hpp"
#include "engine/engine.hpp"
#include "state/game_data_manager.hpp"

namespace brickfall {

int ExportSave(engine::Engine& engine) {
  GameData saved = GameDataManager::LoadData(engine);
  std::string document = ToCloudDocument(saved);
  std::fwrite(document.data(), 1, document.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

int ImportSave(engine::Engine& engine, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "brickfall: cannot read %s\n", path.c_str());
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<GameData> imported = FromCloudDocument(text, &error);
  if (!imported) {
    std::fprintf(stderr, "brickfall: %s is not a saved game: %s\nNothing was changed.\n",
                 path.c_str(), error.c_str());
    return 1;
  }

  const std::string savePath = GameDataManager::SavePath(engine);
  const std::string backupPath = savePath + ".bak";
  std::error_code copyError;
  if (std::filesystem::exists(savePath, copyError)) {
    std::filesystem::copy_file(savePath, backupPath,
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) {
      std::fprintf(stderr, "brickfall: cannot keep the old save as %s: %s\nNothing was changed.\n",
                   backupPath.c_str(), copyError.message().c_str());
      return 1;
    }
  }
  if (!GameDataManager::SaveData(engine, *imported)) {
    std::fprintf(stderr, "brickfall: the imported progress could not be saved; see the log.\n");
    return 1;
  }
  std::printf("Imported %s: %zu levels, %d hearts. The old save is kept as %s.\n", path.c_str(),
              imported->levels.size(), imported->hearts, backupPath.c_str());
  return 0;
}

}  // namespace brickfall
