#include "maker/shared_level_play.hpp"

#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"
#include "level/own_level_text.hpp"
#include "maker/maker_texts.hpp"
#include "maker/own_levels.hpp"
#include "protocol/level_picture.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

std::string SharedLevelKey(const std::string& code) {
  return "shared:" + code;
}

std::string PlaySharedLevel(engine::Engine& engine, const engine::CloudLevels::Level& level) {
  std::string error;
  std::optional<LevelDraft> draft = OwnLevelText::Read(level.picture, &error);
  if (!draft) {
    // What the server sent goes to the log only in part, and checked: the reason is ours, in
    // English (the error above is in the player's language).
    protocol::PictureError pictureError;
    std::string reason = "it does not fit the field or holds no brick to break";
    if (!protocol::ParseLevelPicture(level.picture, &pictureError)) {
      reason = protocol::DescribePictureError(pictureError);
    }
    engine.log().Info("Shared level " + level.code + " refused: " + reason);
    return Tr(maker_texts::kBadSharedLevel);
  }
  // The name shown is the one the list showed, checked there.
  draft->SetName(level.name);
  OwnLevelPlay play = OwnLevels::Play("x", *draft);
  play.key = SharedLevelKey(level.code);
  play.returnScene = "MainMenu";
  SceneValues::ownLevel = play;
  SceneValues::selectedLevelID = play.key;
  engine.log().Info("Playing shared level " + level.code);
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine)) clicks->LoadScene("LevelRoom");
  return {};
}

}  // namespace brickfall
