#include "state/save_notice.hpp"

namespace brickfall {

const char* SaveNoticeMessage(SaveNotice notice) {
  switch (notice) {
    case SaveNotice::kDamagedFileReplaced:
      return "Your saved progress could not be read. A new save was started.";
    case SaveNotice::kDamagedFileRewritten:
      return "Your save file was damaged. The damaged file was kept aside and your progress "
             "was saved again.";
    case SaveNotice::kUnreadableFileKept:
      return "Your saved progress cannot be opened: the game may not read it. It was left as it "
             "is, and nothing will be saved over it.";
    case SaveNotice::kSaveFailed:
      return "Your progress could not be saved. Free some disk space; the game will try again.";
  }
  return "";
}

}  // namespace brickfall
