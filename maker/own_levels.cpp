/*
 * Keeps the player's levels as text files in one folder and reads them back as drafts. Ids handed
 * in from outside pass ValidId before they become paths. List and Export go through Find, and both
 * imports end in Save, so the rules for reading and writing sit in one place. A proof file carries
 * a copy of the picture it was made for; Find compares the two and ignores a proof that no longer
 * matches, so a change to a level need not delete it.
 */
#include "maker/own_levels.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "level/level_file.hpp"
#include "level/level_tool.hpp"
#include "level/own_level_text.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

namespace fs = std::filesystem;

// A proof is the level's text with one outcome line in front; ProofText holds that line to 127
// characters, well within the extra 256.
constexpr std::size_t kMaxProofBytes = OwnLevelText::kMaxBytes + 256;
constexpr std::size_t kMaxIdLength = 32;

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

/// The proof file: its outcome line, then the level's text it was made for.
std::string ProofText(const LevelProofResult& proof, const std::string& levelText) {
  char line[128];
  std::snprintf(line, sizeof line, "proof %d %.3f %d %d %d\n", int(proof.outcome),
                proof.simulatedSeconds, proof.ballsLost, proof.bricksBroken, proof.totalBricks);
  return line + levelText;
}

std::optional<LevelProofResult> ReadProof(const std::string& text, const std::string& levelText) {
  std::size_t end = text.find('\n');
  // What follows the first line break must equal the level's text byte for byte, so one changed
  // brick voids the proof.
  if (end == std::string::npos || text.substr(end + 1) != levelText) return std::nullopt;
  LevelProofResult proof;
  int outcome = 0;
  // The five fields must all be there, in ProofText's order, and the outcome is checked before it
  // is cast to the enum.
  if (std::sscanf(text.substr(0, end).c_str(), "proof %d %lf %d %d %d", &outcome,
                  &proof.simulatedSeconds, &proof.ballsLost, &proof.bricksBroken,
                  &proof.totalBricks) != 5 ||
      (outcome != int(LevelProofResult::Outcome::kFinished) &&
       outcome != int(LevelProofResult::Outcome::kNotFinished))) {
    return std::nullopt;
  }
  proof.outcome = LevelProofResult::Outcome(outcome);
  return proof;
}

/// What a proof holds for: the level's picture (its name plays no part).
std::string ProvedText(const LevelDraft& draft) {
  return OwnLevelText::PictureText(draft.ToPicture());
}

}  // namespace

bool OwnLevels::ValidId(const std::string& id) {
  // Slashes, dots and capitals are refused, so PathOf cannot lead out of the folder: "level-12"
  // passes, "../save" does not.
  if (id.empty() || id.size() > kMaxIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::string OwnLevels::Folder() const {
  return engine_.device().DataDirectory() + "/" + kFolder;
}

std::string OwnLevels::PathOf(const std::string& id, const char* extension) const {
  return Folder() + "/" + id + extension;
}

std::vector<OwnLevels::Entry> OwnLevels::List() const {
  struct Found {
    std::string id;
    fs::file_time_type time;
  };
  std::vector<Found> found;
  std::error_code error;
  // With an error code these calls report instead of throwing: a folder that does not exist yet
  // gives an empty list. increment sets the code anew, so trouble with one file does not end the
  // walk.
  for (fs::directory_iterator it(Folder(), error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() != ".txt" || !ValidId(path.stem().string())) continue;
    if (!it->is_regular_file(error)) continue;
    found.push_back({path.stem().string(), it->last_write_time(error)});
    // A folder stuffed with files is not read to its end.
    if (int(found.size()) >= 4 * kMaxLevels) break;
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.id < b.id;
  });
  std::vector<Entry> levels;
  for (const Found& file : found) {
    // Only levels that could be read count here, so a damaged file takes no place from a good one;
    // up to 240 names are gathered for the 60 places.
    if (int(levels.size()) >= kMaxLevels) break;
    if (std::optional<Entry> entry = Find(file.id)) levels.push_back(std::move(*entry));
  }
  return levels;
}

std::optional<OwnLevels::Entry> OwnLevels::Find(const std::string& id) const {
  if (!ValidId(id)) return std::nullopt;
  auto file = engine::AtomicFile::Read(PathOf(id, ".txt"), OwnLevelText::kMaxBytes);
  if (file.status != engine::AtomicFile::ReadStatus::kOk) return std::nullopt;
  const std::string text = Text(file.bytes);
  std::optional<LevelDraft> draft = OwnLevelText::Read(text, nullptr);
  if (!draft) return std::nullopt;
  Entry entry{id, std::move(*draft), std::nullopt};
  auto proof = engine::AtomicFile::Read(PathOf(id, ".proof"), kMaxProofBytes);
  if (proof.status == engine::AtomicFile::ReadStatus::kOk) {
    // The picture is rebuilt from the draft, just as SaveProof does it, so both sides compare the
    // same form. Without a match the level is still returned, with no proof.
    entry.proof = ReadProof(Text(proof.bytes), ProvedText(entry.draft));
  }
  return entry;
}

// Takes the lowest free number: with level-1 and level-3 in the folder, the new id is level-2.
std::string OwnLevels::NewId() const {
  for (int number = 1;; ++number) {
    std::string id = "level-" + std::to_string(number);
    struct stat info;
    if (::stat(PathOf(id, ".txt").c_str(), &info) != 0) return id;
  }
}

bool OwnLevels::Save(std::string& id, const LevelDraft& draft, std::string* error) {
  std::error_code made;
  // A failure is not checked here: the write below then fails and gives the reason.
  fs::create_directories(Folder(), made);
  if (id.empty()) {
    // Only a new level is held to the limit; one already kept can still be saved over when there
    // are 60.
    if (int(List().size()) >= kMaxLevels) {
      if (error)
        *error = Format(TrN("You have {0} level: remove one first.",
                            "You have {0} levels: remove one first.", kMaxLevels),
                        kMaxLevels);
      return false;
    }
    id = NewId();
  }
  if (!ValidId(id)) {
    if (error) *error = Tr("The level cannot be kept.");
    return false;
  }
  std::string why;
  const std::string path = PathOf(id, ".txt");
  if (!engine::AtomicFile::WriteText(path, OwnLevelText::Write(draft), &why)) {
    engine_.log().Error("The level " + id + " cannot be kept: " + why);
    if (error) *error = Format(Tr("The level cannot be kept: {0}"), why);
    return false;
  }
  engine_.storage().FileWritten(path);
  return true;
}

// The level file is not looked at: if its picture differs from that of `draft`, Find will not
// match this proof.
bool OwnLevels::SaveProof(const std::string& id, const LevelDraft& draft,
                          const LevelProofResult& proof) {
  if (!ValidId(id)) return false;
  const std::string path = PathOf(id, ".proof");
  std::string why;
  if (!engine::AtomicFile::WriteText(path, ProofText(proof, ProvedText(draft)), &why)) {
    engine_.log().Error("The proof of " + id + " cannot be kept: " + why);
    return false;
  }
  engine_.storage().FileWritten(path);
  return true;
}

bool OwnLevels::Remove(const std::string& id) {
  if (!ValidId(id)) return false;
  std::error_code error;
  // The answer is about the level file alone; having no proof to remove is no failure.
  bool removed = fs::remove(PathOf(id, ".txt"), error);
  fs::remove(PathOf(id, ".proof"), error);
  engine_.storage().FileWritten(PathOf(id, ".txt"));
  return removed;
}

std::optional<std::string> OwnLevels::Import(const std::string& path, std::string* error) {
  auto file = engine::AtomicFile::Read(path, OwnLevelText::kMaxBytes);
  switch (file.status) {
    case engine::AtomicFile::ReadStatus::kOk:
      return ImportText(Text(file.bytes), error);
    case engine::AtomicFile::ReadStatus::kTooLarge:
      if (error) *error = Tr("The file is too large to be a level.");
      return std::nullopt;
    case engine::AtomicFile::ReadStatus::kMissing:
      if (error) *error = Format(Tr("There is no file {0}."), fs::path(path).filename().string());
      return std::nullopt;
    default:
      if (error) *error = Tr("The file cannot be read.");
      return std::nullopt;
  }
}

std::optional<std::string> OwnLevels::ImportText(const std::string& text, std::string* error) {
  std::optional<LevelDraft> draft = OwnLevelText::Read(text, error);
  if (!draft) return std::nullopt;
  std::string id;
  // The empty id makes Save choose a new one, so importing the same text twice gives two levels
  // and overwrites none.
  if (!Save(id, *draft, error)) return std::nullopt;
  return id;
}

bool OwnLevels::Export(const std::string& id, const std::string& path, std::string* error) const {
  // The file is written anew from the draft, not copied, and the proof stays behind.
  std::optional<Entry> entry = Find(id);
  if (!entry) {
    if (error) *error = Tr("The level cannot be read.");
    return false;
  }
  std::string why;
  if (!engine::AtomicFile::WriteText(path, OwnLevelText::Write(entry->draft), &why)) {
    if (error) *error = Format(Tr("The file cannot be written: {0}"), why);
    return false;
  }
  return true;
}

OwnLevelPlay OwnLevels::Play(const std::string& id, const LevelDraft& draft) {
  // Nothing is read or saved here, so a draft not yet kept can be played too. The id "level-3"
  // gives the key "my:level-3".
  OwnLevelPlay play;
  play.key = kKeyPrefix + id;
  play.name = draft.name();
  play.look = draft.look();
  play.levelFile = WriteLevelFile(LevelTool::Records(draft.ToPicture()));
  return play;
}

}  // namespace brickfall
