/*
 * Gives the player's text for a save notice, passing it through Tr at the time of the call.
 */
#include "state/save_notice.hpp"

#include "state/tr.hpp"

namespace brickfall {

std::string SaveNoticeMessage(SaveNotice notice) {
  switch (notice) {
    case SaveNotice::kDamagedFileReplaced:
      return Tr("Your saved progress could not be read. A new save was started.");
    case SaveNotice::kDamagedFileRewritten:
      return Tr(
          "Your save file was damaged. The damaged file was kept aside and your progress was "
          "saved again.");
    case SaveNotice::kUnreadableFileKept:
      return Tr(
          "Your saved progress cannot be opened: the game may not read it. It was left as it "
          "is, and nothing will be saved over it.");
    case SaveNotice::kSaveFailed:
      return Tr("Your progress could not be saved. Free some disk space; the game will try again.");
  }
  // Reached only by a value outside the enum. Each notice returns above, so a new one needs its
  // own case or its message is empty.
  return "";
}

}  // namespace brickfall
