/*
 * Fills the resources with the game's atlases, read from the baked file when that succeeds and
 * painted on the spot otherwise.
 */
#include "art/game_art.hpp"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/sprite_atlas_file.hpp"

namespace brickfall {

namespace {

std::optional<std::vector<engine::SpriteAtlas>> ReadBakedArt(const engine::Resources& resources) {
  // Read straight into the pictures, without a copy of the whole file in between.
  const std::filesystem::path path = std::filesystem::path(resources.root()) / kBakedArtPath;
  std::error_code error;
  // Given an error code, this returns false for a missing path instead of throwing, so the caller
  // falls back to painting.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // On failure file_size gives the largest uintmax_t, so the error must be checked before the size
  // is used.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return engine::SpriteAtlasFile::Read(in, size);
}

}  // namespace

std::vector<engine::SpriteAtlas> PaintGameArt() {
  std::vector<engine::SpriteAtlas> atlases;
  atlases.push_back(BuildBrickAtlas());
  atlases.push_back(BuildPowerUpAtlas());
  atlases.push_back(BuildFieldAtlas());
  atlases.push_back(BuildUiAtlas());
  return atlases;
}

void RegisterGameArt(engine::Resources& resources) {
  std::optional<std::vector<engine::SpriteAtlas>> baked = ReadBakedArt(resources);
  // All or nothing: baked atlases are never mixed with freshly painted ones.
  std::vector<engine::SpriteAtlas> atlases = baked ? std::move(*baked) : PaintGameArt();
  for (engine::SpriteAtlas& atlas : atlases) resources.RegisterAtlas(std::move(atlas));
}

}  // namespace brickfall
