/*
 * Hands file notices to the page as C strings and reads the data folder's name through a fixed
 * buffer.
 */
#include "engine/web/indexed_db_storage.hpp"

#include "engine/web/browser_externs.hpp"

namespace engine::web {

std::string IndexedDbStorage::DataFolder() {
  char folder[256] = {};
  brickfall_web_data_folder(folder, int(sizeof folder));
  return folder;
}

void IndexedDbStorage::FileWritten(const std::string& path) {
  brickfall_web_file_written(path.c_str());
}

}  // namespace engine::web
