#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "level/level_object_data.hpp"
#include "state/level_data.hpp"
#include "state/level_to_unlock.hpp"

namespace brickfall {

/// One tile of a pack's level list: the level's number and colour, its stars once open, the
/// play action (or, while locked, the unlock dialog), and a live miniature of the level built
/// from its level file while the tile is inside the visible part of the list.
///
/// The miniature is drawn with user-interface images inside the tile, since the user interface
/// is drawn after the world: a brick at level position (x, y) with scale s sits at (x, y) × 70
/// canvas units from the preview's anchor and is s × 70 units wide.
class LevelItem : public engine::Component, public LevelToUnlock {
 public:
  /// Real time per step of the preview stagger, milliseconds.
  static constexpr int kPreviewStepMs = 80;
  /// Above this the shared stagger counter starts over at 1.
  static constexpr int kPreviewQueueLimit = 5;
  /// Place of the preview container from its anchor, canvas units.
  static constexpr engine::Vec2 kPreviewPosition{-0.05901f, -1.38f};
  /// Canvas units per world unit of the level in the preview.
  static constexpr float kPreviewScale = 70;
  /// Point of the tile the preview container hangs from (fractions of the tile), chosen so the
  /// level's picture area sits in the tile's window.
  static constexpr engine::Vec2 kPreviewAnchor{0.5f, 0.29f};
  /// The preview light's reach compared with the level's own light.
  static constexpr float kPreviewLightRadius = 0.34f;
  /// Colour of an earned star.
  static constexpr engine::Color kStarColor{1, 235.0f / 255, 4.0f / 255, 1};

  static constexpr const char* kPreviewTag = "LevelPreviewContainer";
  static constexpr const char* kUnlockWindow = "ui/unlock-level-window";
  static constexpr const char* kUnlockClose = LevelToUnlock::kCloseButton;
  static constexpr const char* kLockedLog = "LOCKED!";

  // Set by the scene's author.
  /// Holds the star images; hidden while the level is locked.
  engine::Ref<engine::GameObject> starsWrapper;
  /// The star images, in order; at least 5.
  std::vector<engine::Ref<engine::Image>> stars;
  /// The lock over a locked level; its button opens the unlock dialog.
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::Button> ItemButton;
  /// Background of the tile's window, tinted with the level's colour.
  engine::Ref<engine::Image> levelPreviewBg;
  std::string levelID;
  /// Small brick of the preview, with an image in its children.
  engine::ObjectTemplate minifiedBrick;
  /// Small unbreakable block of the preview, with a child named "color" that has an image.
  engine::ObjectTemplate minifiedUnbreakableBrick;
  /// Played when a preview has been built.
  engine::Ref<engine::AudioSource> popSound;

  // Set by code.
  /// The record of `levelID`, as last read from the shared level list.
  std::optional<LevelData> level;
  /// Preview tints of the brick palette, by colour name.
  std::map<std::string, engine::Color> brickColors;
  /// Parent of the current preview's pieces; empty while there is no preview.
  engine::Ref<engine::GameObject> iPreviewContainer;
  bool previewShown = false;
  bool visibleInScroll = false;

  /// Tint, number and state, when the tile is first shown.
  void OnStart() override;
  /// Reads the record again and sets the lock, the stars and the button's action. Actions are
  /// added, never removed.
  void ValidateState() override;
  const std::string& LevelIdToUnlock() const override { return levelID; }
  /// Shows (after the shared stagger) or removes the preview.
  void ShowHidePreview(bool show);
  /// Builds the preview, unless one is shown or the tile has left the visible area.
  void LoadPreview();
  /// Removes the preview, if there is one.
  void CleanPreview();
  void CreateNormalBrick(const LevelObjectData& obj);
  void CreateUnbreakable(const LevelObjectData& obj);
  void CreateLevelLight(const LevelObjectData& obj);

  /// "#" and the level number of `id`: "a007" gives "#7".
  static std::string NumberText(const std::string& id);

 private:
  void Tint(float light);
  /// Copies `piece` into the container at the record's place and scale.
  engine::GameObject& AddPiece(const engine::ObjectTemplate& piece, const LevelObjectData& obj);
};

}  // namespace brickfall
