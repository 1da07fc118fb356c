/*
 * Builds the selected level into the scene a few objects at a time, and applies its background
 * colour and global light. On creation the component settles which level is selected, starts the
 * building routine and sets up the look while the routine still waits. The routine then reads the
 * level's records, creates their objects in batches with pauses between them, and finishes with
 * the corner bricks and the ball's router. Its progress lives in a state object kept across the
 * waits, while the selection and the brick counts are shared through SceneValues. A record that
 * fails ends the routine, and what was built before it stays in the scene.
 */
#include "level/load_level_configuration.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/level_file.hpp"
#include "playfield/brick.hpp"
#include "playfield/corner_brick.hpp"
#include "playfield/moving_loop.hpp"
#include "powerups/power_up.hpp"
#include "state/level_colors.hpp"
#include "state/level_id.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

// Level files store no depth, so every placed object gets a local z of 1.
engine::Vec3 Position(const LevelObjectData& obj) {
  return {obj.objPosX, obj.objPosY, 1};
}

engine::Vec3 Scale(const LevelObjectData& obj) {
  return {obj.objScaleX, obj.objScaleY, obj.objScaleZ};
}

void Place(engine::GameObject& object, const LevelObjectData& obj) {
  object.SetLocalPosition(Position(obj));
  object.SetLocalScale(Scale(obj));
}

/// The record of the selected level: a catalogue level's own, or for a level the player made
/// the record of its look under its key.
std::optional<LevelData> SelectedRecord() {
  if (const OwnLevelPlay* own = SceneValues::PlayedOwnLevel()) {
    std::optional<LevelData> look;
    // The record is copied because its id is replaced below; writing through the pointer would
    // rename the look's own record in SceneValues.
    if (LevelData* record = SceneValues::FindLevel(own->look)) look = *record;
    // When SceneValues has no record of the look, the default catalogue is searched. If that fails
    // too, the result is none and SetUpLevelConfig leaves the scene as it is.
    if (!look) {
      for (LevelData& level : LevelData::CreateDefaultLevelsData()) {
        if (level.id == own->look) look = level;
      }
    }
    if (look) look->id = own->key;
    return look;
  }
  LevelData* level = SceneValues::FindLevel(SceneValues::selectedLevelID.value_or(""));
  return level ? std::optional<LevelData>(*level) : std::nullopt;
}

/// The catalogue level whose light and corner bricks the selected level has.
std::string LookId() {
  if (const OwnLevelPlay* own = SceneValues::PlayedOwnLevel()) return own->look;
  return SceneValues::selectedLevelID.value_or("");
}

}  // namespace

void LoadLevelConfiguration::OnCreated() {
  // This has to come first: with no level selected it stores the default id, which SelectedRecord
  // then reads. The routine it starts cannot create objects yet, since its first step only asks
  // for the start delay.
  LoadSelectedBrickLevel();
  SceneValues::selectedLevel = SelectedRecord();
  SetUpLevelConfig();
}

void LoadLevelConfiguration::LoadSelectedBrickLevel() {
  if (SceneValues::selectedLevelID && !SceneValues::selectedLevelID->empty()) {
    LoadSerializedLevel(*SceneValues::selectedLevelID);
    return;
  }
  // The default is stored, not just loaded, because the record, the look and the error messages
  // are all worked out from selectedLevelID later.
  SceneValues::selectedLevelID = defaultLevel;
  engine().log().Info(defaultLevel);
  LoadSerializedLevel(defaultLevel);
}

void LoadLevelConfiguration::SetUpLevelConfig() {
  if (!SceneValues::selectedLevel) return;
  const LevelData& level = *SceneValues::selectedLevel;
  SceneValues::sceneGlobalLight = level.globallight;
  // The background and the light are each optional: a scene that lacks the object or its component
  // is left alone, and the other one is still set.
  if (engine::GameObject* background = scene().Find("bg-sprite")) {
    if (auto* sprite = background->GetComponent<engine::SpriteRenderer>()) {
      sprite->color = ToColor(level.bgcolor);
    }
  }
  if (engine::GameObject* light = scene().Find("global-scene-light")) {
    if (auto* globalLight = light->GetComponent<engine::Light2D>()) {
      globalLight->intensity = level.globallight;
    }
  }
}

// Gives the number of records per batch, so that a level takes about 60 batches whatever its size.
// In the default rounding mode halves go to the even number: 90 records (1.5) and 150 records
// (2.5) both give 2. Up to 30 records give 0, which makes the routine pause before every record.
int LoadLevelConfiguration::WaitEvery(std::size_t records) {
  return int(std::nearbyint(double(records) / 60.0));
}

// The state of one run of the building routine.
struct LoadLevelConfiguration::Build {
  enum class Stage { kStartDelay, kRead, kRecords };
  Stage stage = Stage::kStartDelay;
  std::string levelId;
  std::vector<LevelObjectData> records;
  // Index of the next record to create; it moves on only after that record succeeded, so a wait
  // neither skips nor repeats one.
  std::size_t next = 0;
  int popSoundDelay = 0;
  int waitEvery = 0;
  int batchCount = 0;
  // Set when the routine pauses between batches. Without it the resumed routine would find the
  // same full batch and wait again forever.
  bool resumingAfterWait = false;
};

void LoadLevelConfiguration::LoadSerializedLevel(const std::string& levelId) {
  // The state is shared with the callable because it must outlive this call and last until the
  // routine is done.
  auto build = std::make_shared<Build>();
  build->levelId = levelId;
  // The callable runs from its top again after each wait, so the stage and the counters, not local
  // variables, tell it where to go on.
  StartRoutine([this, build]() -> engine::Wait {
    Build& b = *build;
    if (b.stage == Build::Stage::kStartDelay) {
      b.stage = Build::Stage::kRead;
      return engine::Wait::RealSeconds(kStartDelayMs / 1000.0);
    }
    // A level the player made is decoded from the bytes it carries, so no resource path is formed
    // from its id. Moving the stage to kRecords makes the catalogue branch below pass it by.
    if (b.stage == Build::Stage::kRead && SceneValues::PlayedOwnLevel()) {
      LevelFileContent content = ReadLevelFile(SceneValues::PlayedOwnLevel()->levelFile);
      if (!content.ok()) {
        Fail("The level " + b.levelId + " cannot be read: " + content.error + ".");
        return engine::Wait::Done();
      }
      b.records = std::move(content.objects);
      b.popSoundDelay = 0;
      b.waitEvery = WaitEvery(b.records.size());
      b.stage = Build::Stage::kRecords;
    }
    if (b.stage == Build::Stage::kRead) {
      // Only a well-formed id becomes part of a resource path.
      if (!IsValidLevelId(b.levelId)) {
        Fail("\"" + b.levelId + "\" is not a level id; the level was not built.");
        return engine::Wait::Done();
      }
      auto bytes = engine().resources().ReadBytes("levels/" + b.levelId);
      if (!bytes) {
        Fail("Level file levels/" + b.levelId + " not found.");
        return engine::Wait::Done();
      }
      LevelFileContent content = ReadLevelFile(*bytes);
      if (!content.ok()) {
        Fail("Level file levels/" + b.levelId + " cannot be read: " + content.error + ".");
        return engine::Wait::Done();
      }
      b.records = std::move(content.objects);
      b.popSoundDelay = 0;
      b.waitEvery = WaitEvery(b.records.size());
      b.stage = Build::Stage::kRecords;
    }
    while (b.next < b.records.size()) {
      if (b.resumingAfterWait) {
        b.resumingAfterWait = false;
        b.batchCount = 0;
      } else if (b.batchCount >= b.waitEvery) {
        b.resumingAfterWait = true;
        return engine::Wait::RealSeconds(kBatchDelayMs / 1000.0);
      }
      // Stopping here also skips FinishBuild, so after a failed record no corner bricks are made
      // and the ball's router is not switched on.
      if (!CreateObject(b.records[b.next])) return engine::Wait::Done();
      // The pop plays on the first record and then once every kPopCycle records. Records that
      // create nothing count as well, both here and towards the batch.
      if (b.popSoundDelay == 0) {
        if (engine::AudioSource* pop = popSound.Get()) pop->Play();
      }
      b.popSoundDelay = (b.popSoundDelay + 1) % kPopCycle;
      b.batchCount += 1;
      b.next += 1;
    }
    FinishBuild();
    return engine::Wait::Done();
  });
}

// Returns false only when the build has to stop. A record that is skipped, for want of a type or
// because its kind is not built here, returns true so that the next one follows.
bool LoadLevelConfiguration::CreateObject(const LevelObjectData& obj) {
  if (!obj.objType) return true;
  const std::string& type = *obj.objType;
  if (type == "NormalBrick") return CreateNormalBrick(obj);
  if (type == "UnbreakableBrick") return CreateUnbreakableBrick(obj, unbreakableBrick);
  if (type == "UnbreakableCircle") return CreateUnbreakableBrick(obj, unbreakableCircle);
  if (type == "LevelLight") return CreateLevelLight(obj);
  return true;  // corner bricks of the file and unknown kinds are skipped
}

bool LoadLevelConfiguration::CreateNormalBrick(const LevelObjectData& obj) {
  engine::GameObject* container = Container();
  if (!container) return false;
  // Checked before the brick is made: the capsule's set-up below dereferences all three scales,
  // and a refused record leaves no brick behind.
  if (obj.hasPu && !(obj.puScaleX && obj.puScaleY && obj.puScaleZ)) {
    Fail("A brick of levels/" + SceneValues::selectedLevelID.value_or("") +
         " hides a capsule but has no capsule scale.");
    return false;
  }
  engine::GameObject& brick =
      scene().Instantiate(normalBrick, container, [&](engine::GameObject& b) {
        Place(b, obj);
        if (auto* behaviour = b.GetComponent<Brick>())
          behaviour->brickColor = obj.brickColor.value_or("");
      });
  if (obj.hasMovingLoop && !AppendMovingLoop(obj, brick)) return false;
  if (obj.hasPu) {
    // The capsule is a child of the brick, so its position and scale are relative to it and it
    // moves along with a sliding brick. It starts inactive. The record's puPosX and puPosY are not
    // used; the capsule sits at the brick's centre.
    scene().Instantiate(powerUp, &brick, [&](engine::GameObject& capsule) {
      if (auto* behaviour = capsule.GetComponent<PowerUp>()) behaviour->SetPowerUpAsRandom();
      capsule.SetLocalPosition({0, 0, 1});
      capsule.SetLocalScale({*obj.puScaleX, *obj.puScaleY, *obj.puScaleZ});
      capsule.SetActive(false);
    });
  }
  // Called once the colour, the moving loop and the capsule are all in place.
  if (auto* behaviour = brick.GetComponent<Brick>()) behaviour->RefreshComponent();
  // Only normal bricks are counted, and only after every step that can fail, so the total holds no
  // brick whose record was refused.
  SceneValues::totalBricks += 1;
  UpdateCounter();
  return true;
}

bool LoadLevelConfiguration::CreateUnbreakableBrick(const LevelObjectData& obj,
                                                    const engine::ObjectTemplate& kind) {
  engine::GameObject* container = Container();
  if (!container) return false;
  engine::GameObject& block =
      scene().Instantiate(kind, container, [&](engine::GameObject& b) { Place(b, obj); });
  // A block that stays put succeeds at once; for a sliding one the result is whether the record
  // has a direction and a speed.
  return !obj.hasMovingLoop || AppendMovingLoop(obj, block);
}

bool LoadLevelConfiguration::CreateLevelLight(const LevelObjectData& obj) {
  const std::string id = LookId();
  engine().log().Info(SceneValues::selectedLevelID.value_or(""));
  engine::GameObject* container = Container();
  if (!container) return false;
  engine::ObjectTemplate light = engine().resources().Template("level-lights/" + id);
  // Only a level the player made may fall back to the shared "own" light; a catalogue level
  // without its template stops the build.
  if (!light && SceneValues::PlayedOwnLevel())
    light = engine().resources().Template("level-lights/own");
  if (!light) {
    Fail("Light template level-lights/" + id + " not found.");
    return false;
  }
  scene().Instantiate(light, container, [&](engine::GameObject& l) { Place(l, obj); });
  return true;
}

bool LoadLevelConfiguration::AppendMovingLoop(const LevelObjectData& obj,
                                              engine::GameObject& instance) {
  // Both values are dereferenced below, so both must be present. The object already exists at this
  // point and stays in the scene without a loop.
  if (!obj.movingRight || !obj.movingSpeed) {
    Fail("A moving object of levels/" + SceneValues::selectedLevelID.value_or("") +
         " has no direction or speed.");
    return false;
  }
  auto& loop = instance.AddComponent<MovingLoop>();
  loop.goRight = *obj.movingRight;
  loop.speed = *obj.movingSpeed;
  return true;
}

void LoadLevelConfiguration::CreateCornerBricks() {
  engine::GameObject* container = Container();
  if (!container) return;
  // The right corner brick is made first, then the left. The two flags are always opposite and are
  // set before the brick is sent to its corner.
  for (bool left : {false, true}) {
    engine::GameObject& brick = scene().Instantiate(cornerBrick, container);
    if (auto* corner = brick.GetComponent<CornerBrick>()) {
      corner->topLeft = left;
      corner->topRight = !left;
      corner->GoToScreenCorner();
    }
  }
}

bool LoadLevelConfiguration::FinishBuild() {
  // The number comes from the look, so a level the player made has corner bricks exactly when its
  // look does: odd numbers get them, even ones do not. An unreadable number returns before the
  // router is switched on.
  std::optional<int> number = LevelNumber(LookId());
  if (!number) {
    Fail("The level number of \"" + LookId() + "\" cannot be read.");
    return false;
  }
  if (*number % 2 == 1) CreateCornerBricks();
  if (engine::GameObject* ball = scene().FindWithTag("Ball")) {
    if (engine::GameObject* router = ball->FindChild("router")) router->SetActive(true);
  }
  // The record was first copied before the waits of the build; taking it again picks up whatever
  // changed in it since.
  SceneValues::selectedLevel = SelectedRecord();
  return true;
}

// Shows broken and total bricks, as in "0/42". The total rises while the level is being built,
// because this runs after each brick.
void LoadLevelConfiguration::UpdateCounter() {
  if (engine::TextLabel* label = brickCounter.Get()) {
    label->text =
        std::to_string(SceneValues::brokenBricks) + "/" + std::to_string(SceneValues::totalBricks);
  }
}

// Only logs the message; stopping is up to the caller, by returning false or ending the routine.
void LoadLevelConfiguration::Fail(const std::string& message) {
  engine().log().Error(message);
}

// Reports a missing container itself, so callers just return when they get null.
engine::GameObject* LoadLevelConfiguration::Container() {
  engine::GameObject* container = levelsContainer.Get();
  if (!container) Fail("The level has no container for its objects.");
  return container;
}

}  // namespace brickfall
