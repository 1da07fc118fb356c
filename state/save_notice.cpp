#include "state/save_notice.hpp"

namespace brickfall {

const char* SaveNoticeMessage(SaveNotice notice) {
  switch (notice) {
    case SaveNotice::kDamagedFileReplaced:
      return "Your saved progress could not be read. A new save was started.";
  }
  return "";
}

}  // namespace brickfall
