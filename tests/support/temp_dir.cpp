/*
 * Creates a uniquely named temporary directory and removes it, contents included, on destruction.
 */
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <vector>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brickfall-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, hence a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  char* made = mkdtemp(buffer.data());
  path_ = made ? made : pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace testing_support
