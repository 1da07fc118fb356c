#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "state/tr.hpp"

/// The player's texts of the level maker, "My levels" and the shared levels, in one place, in
/// English: Tr shows them in the player's language. The texts with a number have their forms
/// below.
namespace brickfall::maker_texts {

// The maker.
inline constexpr const char* kUndo = N_("Undo");
inline constexpr const char* kRedo = N_("Redo");
inline constexpr const char* kFill = N_("Fill");
inline constexpr const char* kLight = N_("Light");
inline constexpr const char* kLightOff = N_("No light");
inline constexpr const char* kSlideLeft = N_("Left");
inline constexpr const char* kSlideStop = N_("Still");
inline constexpr const char* kSlideRight = N_("Right");
// TRANSLATORS: the button that changes the look; {0} is a level of the game, as "A-12".
inline constexpr const char* kLook = N_("Look {0}");
inline constexpr const char* kTestPlay = N_("Test play");
inline constexpr const char* kCheck = N_("Check it can be finished");
inline constexpr const char* kChecking = N_("Checking");
inline constexpr const char* kStop = N_("Stop");
inline constexpr const char* kShare = N_("Share");
inline constexpr const char* kExport = N_("Export");
inline constexpr const char* kRename = N_("Name");
inline constexpr const char* kDone = N_("Done");
inline constexpr const char* kCancel = N_("Cancel");
inline constexpr const char* kExportTitle = N_("Export to a file");
inline constexpr const char* kImportTitle = N_("Import a level file");
inline constexpr const char* kRowSlidesLeft = N_("Row {0} slides left at {1}");
inline constexpr const char* kRowSlidesRight = N_("Row {0} slides right at {1}");
inline constexpr const char* kRowStill = N_("Row {0} stays still");
inline constexpr const char* kNotChecked =
    N_("Not checked yet: check it can be finished to share it.");
inline constexpr const char* kProgress = N_("Checking... {0} s played, {1}/{2} bricks");
inline constexpr const char* kProofFailed = N_("The check could not play the level.");
inline constexpr const char* kShareNeedsProof =
    N_("Only a level that can be finished can be shared.");
inline constexpr const char* kSharing = N_("Sharing...");
inline constexpr const char* kShared = N_("Shared! Its code is {0}");
inline constexpr const char* kExported = N_("Exported to {0}");
inline constexpr const char* kSavedTooMany = N_("You have too many levels: remove one first.");

// My levels.
inline constexpr const char* kMyLevels = N_("My levels");
inline constexpr const char* kNewLevel = N_("New level");
inline constexpr const char* kPlayByCode = N_("Play by code");
inline constexpr const char* kImport = N_("Import");
inline constexpr const char* kSharedLevels = N_("Shared levels");
inline constexpr const char* kEdit = N_("Edit");
inline constexpr const char* kRemove = N_("Remove");
inline constexpr const char* kRemoveQuestion = N_("Remove \"{0}\"? It cannot be undone.");
inline constexpr const char* kRemoved = N_("\"{0}\" was removed.");
inline constexpr const char* kPlay = N_("Play");
inline constexpr const char* kProved = N_("Can be finished");
inline constexpr const char* kNoLevels = N_("No levels yet. Make one with New level!");
inline constexpr const char* kImported = N_("Imported \"{0}\".");
inline constexpr const char* kCodeTitle = N_("Play by code");
// TRANSLATORS: shown in the empty box where a shared level's code is typed, in capitals.
inline constexpr const char* kCodePlaceholder = N_("CODE");

// Shared levels.
inline constexpr const char* kNewest = N_("Newest");
inline constexpr const char* kMostLiked = N_("Most liked");
inline constexpr const char* kMore = N_("More");
inline constexpr const char* kLike = N_("Like");
inline constexpr const char* kLiked = N_("Liked");
inline constexpr const char* kReport = N_("Report");
inline constexpr const char* kReported = N_("Thanks, the level was reported.");
inline constexpr const char* kOffline =
    N_("You are offline. Shared levels show when the cloud can be "
       "reached.");
inline constexpr const char* kLoading = N_("Loading...");
inline constexpr const char* kNoSharedLevels = N_("No shared levels yet.");
inline constexpr const char* kCannotRead = N_("The shared levels cannot be read.");
inline constexpr const char* kNoSuchCode = N_("No shared level has that code.");
inline constexpr const char* kBadCode = N_("That is not a level code.");
inline constexpr const char* kBadSharedLevel = N_("That shared level cannot be played.");
inline constexpr const char* kSignInFirst =
    N_("Sign in to the cloud first (the cloud button on the "
       "title screen).");
inline constexpr const char* kByAuthor = N_("by {0}");

// Not translated: a path looks the same in every language.
inline constexpr const char* kPathPlaceholder = "/home/me/level.txt";

/// "12 likes", in the player's language.
inline std::string Likes(long long likes) {
  return engine::Format(TrN("{0} like", "{0} likes", static_cast<unsigned long>(likes)), likes);
}
/// The proof's result when the level was finished.
inline std::string Finished(const std::string& seconds, int ballsLost) {
  return engine::Format(TrN("Finished in {0} simulated seconds with {1} ball lost.",
                            "Finished in {0} simulated seconds with {1} balls lost.",
                            static_cast<unsigned long>(ballsLost)),
                        seconds, ballsLost);
}
/// The proof's result when the level was not finished within `seconds`.
inline std::string NotFinished(int seconds) {
  return engine::Format(
      TrN("Not finished within {0} simulated second.", "Not finished within {0} simulated seconds.",
          static_cast<unsigned long>(seconds)),
      seconds);
}

/// `text` with "{0}", "{1}"... replaced by `values` in order.
inline std::string Format(const std::string& text, std::initializer_list<std::string> values) {
  return engine::FormatText(text, std::span<const std::string>(values.begin(), values.size()));
}

}  // namespace brickfall::maker_texts
