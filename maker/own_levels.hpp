#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "level/level_draft.hpp"
#include "level/level_prover.hpp"
#include "state/own_level_play.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// The levels the player made, kept in the folder "levels" of the data folder, one text picture
/// a level ("<id>.txt", OwnLevelText), each written whole by the game's one safe writer. Beside a
/// proved level lies its proof ("<id>.proof"): the outcome and the picture it was made for, so
/// that any change of the level (but its name) leaves it behind.
class OwnLevels {
 public:
  /// Levels kept at most; the list reads no more files than these.
  static constexpr int kMaxLevels = 60;
  static constexpr const char* kFolder = "levels";
  /// Key prefix of an own level in play (OwnLevelPlay::key).
  static constexpr const char* kKeyPrefix = "my:";

  struct Entry {
    /// The file's name without ".txt": letters, digits and "-".
    std::string id;
    LevelDraft draft;
    /// The proof made for exactly this level, if any.
    std::optional<LevelProofResult> proof;
  };

  explicit OwnLevels(engine::Engine& engine) : engine_(engine) {}

  /// The folder's levels, newest first; files that cannot be read are left out.
  std::vector<Entry> List() const;
  /// The level `id`; none when there is no such file or it cannot be read.
  std::optional<Entry> Find(const std::string& id) const;
  /// Keeps `draft` as the level `id` (a new one when `id` is empty: the id is set). False, with
  /// the reason for the player, when it cannot be written or the folder is full.
  bool Save(std::string& id, const LevelDraft& draft, std::string* error);
  /// Keeps the proof of the level `id` as it is now.
  bool SaveProof(const std::string& id, const LevelDraft& draft, const LevelProofResult& proof);
  /// Removes the level `id` and its proof.
  bool Remove(const std::string& id);

  /// Reads the file at `path` as a level and keeps it as a new one; the new id, or none with a
  /// short reason in `error` (nothing is kept then).
  std::optional<std::string> Import(const std::string& path, std::string* error);
  /// The level read from `text` (a file picked in a browser), kept as a new one, as Import.
  std::optional<std::string> ImportText(const std::string& text, std::string* error);
  /// Writes the level `id` to `path` whole; false with the reason otherwise.
  bool Export(const std::string& id, const std::string& path, std::string* error) const;

  /// The play of `draft` under the key of `id`, built into its level file.
  static OwnLevelPlay Play(const std::string& id, const LevelDraft& draft);
  /// Whether `id` may name a file of the folder.
  static bool ValidId(const std::string& id);

 private:
  std::string Folder() const;
  std::string PathOf(const std::string& id, const char* extension) const;
  /// A free id for a new level.
  std::string NewId() const;

  engine::Engine& engine_;
};

}  // namespace brickfall
