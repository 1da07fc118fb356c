// The authoring mode of the level builder: turns the placed objects of an authored level into
// level objects. Only the level tool uses it.

#include "engine/core/engine.hpp"
#include "level/load_level_configuration.hpp"
#include "playfield/brick.hpp"
#include "playfield/corner_brick.hpp"
#include "playfield/moving_loop.hpp"

namespace brickfall {

// Copies tag, local position and local scale for any object, then adds what depends on its kind.
// The two helpers fill gObj in place, so their returned references are not needed here.
LevelObjectData LoadLevelConfiguration::GenerateObjData(engine::GameObject& obj) {
  LevelObjectData gObj;
  gObj.objType = obj.tag();
  engine::Vec3 position = obj.localPosition();
  gObj.objPosX = position.x;
  gObj.objPosY = position.y;
  engine::Vec3 scale = obj.localScale();
  gObj.objScaleX = scale.x;
  gObj.objScaleY = scale.y;
  gObj.objScaleZ = scale.z;
  // Decided by the component, not the tag, so an object of any tag can carry a loop; without one
  // the loop fields keep their defaults.
  if (auto* loop = obj.GetComponent<MovingLoop>()) {
    obj.engine().log().Info(obj.name() + " supposedly has moving loop");
    gObj.hasMovingLoop = true;
    gObj.movingRight = loop->goRight;
    gObj.movingSpeed = loop->speed;
  }
  if (obj.tag() == "NormalBrick") GenerateForNormalBrick(obj, gObj);
  if (obj.tag() == "CornerBrick") GenerateForCornerBrick(obj, gObj);
  return gObj;
}

LevelObjectData& LoadLevelConfiguration::GenerateForNormalBrick(engine::GameObject& obj,
                                                                LevelObjectData& gObj) {
  if (auto* brick = obj.GetComponent<Brick>()) gObj.brickColor = brick->brickColor;
  // A capsule is recognised by the child's name alone. Its position and scale are local, so they
  // are stored relative to the brick.
  if (engine::GameObject* capsule = obj.FindChild("power-up")) {
    obj.engine().log().Info(obj.name() + " supposedly has pu");
    gObj.hasPu = true;
    engine::Vec3 position = capsule->localPosition();
    gObj.puPosX = position.x;
    gObj.puPosY = position.y;
    engine::Vec3 scale = capsule->localScale();
    gObj.puScaleX = scale.x;
    gObj.puScaleY = scale.y;
    gObj.puScaleZ = scale.z;
  } else {
    gObj.hasPu = false;
  }
  return gObj;
}

LevelObjectData& LoadLevelConfiguration::GenerateForCornerBrick(engine::GameObject& obj,
                                                                LevelObjectData& gObj) {
  auto* corner = obj.GetComponent<CornerBrick>();
  // A corner brick without its component is recorded as not left.
  bool left = corner && corner->topLeft;
  gObj.cornerLeft = left;
  obj.engine().log().Info(std::string("cornerTopLeft: ") + (left ? "true" : "false"));
  return gObj;
}

// Maps each authoring colour to its palette name. Clearing first makes a repeated call give the
// same result; if two entries shared a colour, the later name would replace the earlier.
void LoadLevelConfiguration::CreateColorBrickDictionary() {
  brickColors.clear();
  for (const BrickPalette::Entry& entry : BrickPalette::Entries()) {
    brickColors[{entry.authoring.r, entry.authoring.g, entry.authoring.b}] = entry.name;
  }
}

}  // namespace brickfall
