/*
 * Moves the queued save notices out of shared state and hands them, in order, to the top-message
 * helper.
 */
#include "common/save_notice_board.hpp"

#include <vector>

#include "common/utilities.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void SaveNoticeBoard::BeginFrame(engine::Engine& engine) {
  if (SceneValues::saveNotices.empty()) return;
  std::vector<SaveNotice> notices;
  // The swap empties the shared list first, so a notice recorded during the loop waits for the
  // next frame.
  notices.swap(SceneValues::saveNotices);
  for (SaveNotice notice : notices) {
    Utilities::CreateMessageTop(engine, SaveNoticeMessage(notice),
                                Utilities::MessageTopTypes::Error);
  }
}

}  // namespace brickfall
