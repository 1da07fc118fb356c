#pragma once

/// The player's texts of the level maker, "My levels" and the shared levels, in one place.
namespace brickfall::maker_texts {

// The maker.
inline constexpr const char* kUndo = "Undo";
inline constexpr const char* kRedo = "Redo";
inline constexpr const char* kFill = "Fill";
inline constexpr const char* kLight = "Light";
inline constexpr const char* kLightOff = "No light";
inline constexpr const char* kSlideLeft = "Left";
inline constexpr const char* kSlideStop = "Still";
inline constexpr const char* kSlideRight = "Right";
inline constexpr const char* kLook = "Look";
inline constexpr const char* kTestPlay = "Test play";
inline constexpr const char* kCheck = "Check it can be finished";
inline constexpr const char* kChecking = "Checking";
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kShare = "Share";
inline constexpr const char* kExport = "Export";
inline constexpr const char* kRename = "Name";
inline constexpr const char* kDone = "Done";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kExportTitle = "Export to a file";
inline constexpr const char* kImportTitle = "Import a level file";
inline constexpr const char* kPathPlaceholder = "/home/me/level.txt";
inline constexpr const char* kRowStill = "Row {0} stays still";
inline constexpr const char* kRowSlides = "Row {0} slides {1} at {2}";
inline constexpr const char* kLeftWord = "left";
inline constexpr const char* kRightWord = "right";
inline constexpr const char* kNotChecked = "Not checked yet: check it can be finished to share it.";
inline constexpr const char* kProgress = "Checking... {0} s played, {1}/{2} bricks";
inline constexpr const char* kFinished = "Finished in {0} simulated seconds with {1} balls lost.";
inline constexpr const char* kNotFinished = "Not finished within {0} simulated seconds.";
inline constexpr const char* kProofFailed = "The check could not play the level.";
inline constexpr const char* kShareNeedsProof = "Only a level that can be finished can be shared.";
inline constexpr const char* kSharing = "Sharing...";
inline constexpr const char* kShared = "Shared! Its code is {0}";
inline constexpr const char* kExported = "Exported to {0}";
inline constexpr const char* kSavedTooMany = "You have too many levels: remove one first.";

// My levels.
inline constexpr const char* kMyLevels = "My levels";
inline constexpr const char* kNewLevel = "New level";
inline constexpr const char* kPlayByCode = "Play by code";
inline constexpr const char* kImport = "Import";
inline constexpr const char* kSharedLevels = "Shared levels";
inline constexpr const char* kEdit = "Edit";
inline constexpr const char* kRemove = "Remove";
inline constexpr const char* kRemoveQuestion = "Remove \"{0}\"? It cannot be undone.";
inline constexpr const char* kRemoved = "\"{0}\" was removed.";
inline constexpr const char* kPlay = "Play";
inline constexpr const char* kProved = "Can be finished";
inline constexpr const char* kNoLevels = "No levels yet. Make one with New level!";
inline constexpr const char* kImported = "Imported \"{0}\".";
inline constexpr const char* kCodeTitle = "Play by code";
inline constexpr const char* kCodePlaceholder = "CODE";

// Shared levels.
inline constexpr const char* kNewest = "Newest";
inline constexpr const char* kMostLiked = "Most liked";
inline constexpr const char* kMore = "More";
inline constexpr const char* kLike = "Like";
inline constexpr const char* kLiked = "Liked";
inline constexpr const char* kReport = "Report";
inline constexpr const char* kReported = "Thanks, the level was reported.";
inline constexpr const char* kOffline =
    "You are offline. Shared levels show when the cloud can be "
    "reached.";
inline constexpr const char* kLoading = "Loading...";
inline constexpr const char* kNoSharedLevels = "No shared levels yet.";
inline constexpr const char* kCannotRead = "The shared levels cannot be read.";
inline constexpr const char* kNoSuchCode = "No shared level has that code.";
inline constexpr const char* kBadCode = "That is not a level code.";
inline constexpr const char* kBadSharedLevel = "That shared level cannot be played.";
inline constexpr const char* kSignInFirst =
    "Sign in to the cloud first (the cloud button on the "
    "title screen).";
inline constexpr const char* kLikes = "{0} likes";
inline constexpr const char* kByAuthor = "by {0}";

}  // namespace brickfall::maker_texts

#include <initializer_list>
#include <string>

namespace brickfall::maker_texts {

/// `text` with "{0}", "{1}"... replaced by `values` in order.
inline std::string Format(std::string text, std::initializer_list<std::string> values) {
  int index = 0;
  for (const std::string& value : values) {
    std::string mark = "{";  // built up, as g++ 12 misreads "{" + ... at -O2 (-Wrestrict)
    mark += std::to_string(index++);
    mark += '}';
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

}  // namespace brickfall::maker_texts
