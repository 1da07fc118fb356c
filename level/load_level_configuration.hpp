#pragma once

#include <map>
#include <string>
#include <tuple>

#include "common/brick_palette.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_object_data.hpp"

namespace brickfall {

/// Turns the selected level into play-field objects. When the play scene starts it picks the
/// level, applies its background colour and light, and starts building the level's objects from
/// its level file in small batches over the following frames, with a pop sound and a live brick
/// counter; then it adds the corner bricks of odd-numbered levels and lets the player aim.
class LoadLevelConfiguration : public engine::Component {
 public:
  /// Real time before building starts, milliseconds.
  static constexpr int kStartDelayMs = 500;
  /// Real time of the wait between batches, milliseconds.
  static constexpr int kBatchDelayMs = 1;
  /// The pop sounds on every fifth record.
  static constexpr int kPopCycle = 5;

  /// Level built when no level is selected.
  std::string defaultLevel = "a001";
  /// Parent of everything the builder makes; level positions are local to it.
  engine::Ref<engine::GameObject> levelsContainer;
  engine::ObjectTemplate normalBrick;
  engine::ObjectTemplate unbreakableBrick;
  engine::ObjectTemplate unbreakableCircle;
  engine::ObjectTemplate cornerBrick;
  /// The capsule hidden in bricks that carry one.
  engine::ObjectTemplate powerUp;
  engine::Ref<engine::TextLabel> brickCounter;
  engine::Ref<engine::AudioSource> popSound;

  /// Start-up: choose the level, find its record, apply its look.
  void OnCreated() override;

  void LoadSelectedBrickLevel();
  void SetUpLevelConfig();
  /// Starts the building routine; it returns at its first wait.
  void LoadSerializedLevel(const std::string& levelId);

  /// Number of records between two waits for a level of `records` records: records ÷ 60,
  /// rounded half to even.
  static int WaitEvery(std::size_t records);

  // The authoring mode, used by the level tool and never in play: placed objects of an
  // authored level become level objects.

  /// Picture colour to brick name, filled by CreateColorBrickDictionary.
  std::map<std::tuple<int, int, int>, std::string> brickColors;

  /// The level object of one placed object: its tag, local position and scale, its moving loop
  /// and what its kind adds.
  static LevelObjectData GenerateObjData(engine::GameObject& obj);
  /// A brick's colour and the capsule hidden in it (a child named "power-up").
  static LevelObjectData& GenerateForNormalBrick(engine::GameObject& obj, LevelObjectData& gObj);
  /// A corner brick's side.
  static LevelObjectData& GenerateForCornerBrick(engine::GameObject& obj, LevelObjectData& gObj);
  /// Sets `brickColors` to the palette's authoring table.
  void CreateColorBrickDictionary();

 private:
  struct Build;

  /// Handles one record; false (and a logged error) when the record cannot be built.
  bool CreateObject(const LevelObjectData& obj);
  bool CreateNormalBrick(const LevelObjectData& obj);
  bool CreateUnbreakableBrick(const LevelObjectData& obj, const engine::ObjectTemplate& kind);
  bool CreateLevelLight(const LevelObjectData& obj);
  bool AppendMovingLoop(const LevelObjectData& obj, engine::GameObject& instance);
  void CreateCornerBricks();
  /// After the last record: corner bricks, aiming, the selected record again.
  bool FinishBuild();
  void UpdateCounter();
  void Fail(const std::string& message);
  engine::GameObject* Container();
};

}  // namespace brickfall
