/*
 * Checks which relative paths the resource reader accepts and where the bytes behind a path come
 * from. The second test writes one small file under the test temp folder, reads it through a root
 * set there, then adds bytes in memory under the same path and sees them win over the file.
 */
#include "engine/core/resources.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

TEST(Resources, PlainRelativePathsOnly) {
  struct PathCase {
    const char* path;
    bool safe;
  };
  const PathCase cases[] = {
      {"levels/a001", true},
      {"ui/generic-message_top.v2", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret", false},
      {"levels/../x", false},
      {"levels//a001", false},
      {"levels/", false},
      {"./levels", false},
      {"levels\\a001", false},
      {"levels/a 001", false},
  };
  for (const PathCase& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
}

TEST(Resources, ReadsFilesAndMemoryButNotFolders) {
  std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "brickfall-resources";
  std::filesystem::create_directories(root / "levels");
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // first read.
  std::ofstream(root / "levels/a001", std::ios::binary) << "abc";
  Resources resources;
  resources.SetRoot(root.string());
  EXPECT_EQ(resources.ReadBytes("levels/a001"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_FALSE(resources.ReadBytes("levels"));
  EXPECT_FALSE(resources.ReadBytes("levels/a002"));
  // This path leads back to the file read above, so it is refused for its shape.
  EXPECT_FALSE(resources.ReadBytes("../brickfall-resources/levels/a001"));
  resources.AddBytes("levels/a001", {'x'});
  EXPECT_EQ(resources.ReadBytes("levels/a001"), (std::vector<std::uint8_t>{'x'}));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
