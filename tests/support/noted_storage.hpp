#pragma once

#include <string>
#include <vector>

#include "engine/core/storage.hpp"

namespace testing_support {

/// Storage that notes the paths of the files it is told of, in order, as a browser's copy of the
/// data folder to IndexedDB would hear of them.
class NotedStorage : public engine::Storage {
 public:
  explicit NotedStorage(std::vector<std::string>& told) : told_(told) {}
  void FileWritten(const std::string& path) override { told_.push_back(path); }

 private:
  std::vector<std::string>& told_;
};

}  // namespace testing_support
