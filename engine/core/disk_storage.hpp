#pragma once

#include "engine/core/storage.hpp"

namespace engine {

/// The desktop's storage: a file written to the data directory is on disk already.
class DiskStorage final : public Storage {
 public:
  void FileWritten(const std::string& path) override { (void)path; }
};

}  // namespace engine
