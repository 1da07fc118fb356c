#pragma once

#include <string>

namespace brickfall {

/// A fact about the saved progress that the player must be told. The save layer records it in
/// `SceneValues::saveNotices`; the running scene shows it as a top message at the start of the
/// next frame.
enum class SaveNotice {
  /// The save file could not be read; it was kept aside and a new save was started.
  kDamagedFileReplaced,
  /// The save file was damaged while the game ran; it was kept aside and the progress the game
  /// held was saved in its place.
  kDamagedFileRewritten,
  /// The save file may not be opened (no permission to read it, or it is a symbolic link); it was
  /// left as it is, and nothing is saved over it.
  kUnreadableFileKept,
  /// The progress could not be written; it is kept in memory and written at the next save.
  kSaveFailed,
};

/// The top message that tells the player of `notice`, in the player's language.
std::string SaveNoticeMessage(SaveNotice notice);

}  // namespace brickfall
