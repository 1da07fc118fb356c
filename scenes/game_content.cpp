/*
 * Assembles what an engine needs to run the game: its systems first, then its art, templates and
 * scenes. The systems for playing a level form a set of their own, which the full game extends
 * with the cloud client. Content can be registered with newly made art or with atlases taken from
 * another engine's resources; both ways end in the same registration of templates and scenes.
 */
#include "scenes/game_content.hpp"

#include <memory>

#include "ads/house_advert_template.hpp"
#include "art/game_art.hpp"
#include "cloud/cloud_templates.hpp"
#include "common/message_templates.hpp"
#include "common/save_notice_board.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/services/cloud_game_services.hpp"
#include "flow/flow_templates.hpp"
#include "menu/menu_templates.hpp"
#include "menu/settings_template.hpp"
#include "playfield/brick_templates.hpp"
#include "playfield/effect_templates.hpp"
#include "playfield/play_templates.hpp"
#include "powerups/power_up_templates.hpp"
#include "scenes/level_maker_scene.hpp"
#include "scenes/level_room_scene.hpp"
#include "scenes/main_menu_scene.hpp"

namespace brickfall {

void AddPlaySystems(engine::Engine& engine, Drawing drawing) {
  auto& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  auto& input = engine.AddSystem(std::make_unique<engine::Input>(engine));
  // Lets input find objects under a point without knowing the physics. The lambda holds a
  // reference to the physics system, so it must not be called once that system is gone.
  input.SetColliderQuery([&physics](engine::Vec2 world) {
    std::vector<engine::GameObject*> objects;
    for (engine::Collider2D* collider : physics.OverlapPoint(world)) {
      // One entry per collider: an object with two colliders at the point is listed twice.
      objects.push_back(&collider->gameObject());
    }
    return objects;
  });
  engine.AddSystem(std::make_unique<engine::AnimationSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>());
  // The renderer is added even with drawing off, so the engine has the same set of systems either
  // way.
  engine.AddSystem(std::make_unique<engine::Renderer>()).SetDrawing(drawing == Drawing::kOn);
  engine.AddSystem(std::make_unique<SaveNoticeBoard>());
}

void AddGameSystems(engine::Engine& engine, const engine::HttpLimits& cloudLimits) {
  AddPlaySystems(engine, Drawing::kOn);
  // Added here and not in AddPlaySystems, so an engine set up with the play systems alone has no
  // cloud client.
  engine.AddSystem(std::make_unique<engine::CloudGameServices>(
      engine, engine::MakePlatformHttpTransport(cloudLimits)));
}

namespace {

/// The templates and scenes, once the art is in.
void RegisterTemplatesAndScenes(engine::Resources& resources) {
  RegisterMessageTemplates(resources);
  RegisterMenuTemplates(resources);
  RegisterSettingsTemplate(resources);
  RegisterCloudTemplates(resources);
  RegisterEffectTemplates(resources);
  RegisterBrickTemplates(resources);
  RegisterFlowTemplates(resources);
  RegisterPlayTemplates(resources);
  RegisterPowerUpTemplates(resources);
  RegisterHouseAdvertTemplate(resources);
  // Each scene is registered as a name with its build function; a new scene needs a line here.
  resources.RegisterScene("MainMenu", BuildMainMenuScene);
  resources.RegisterScene("LevelRoom", BuildLevelRoomScene);
  resources.RegisterScene("LevelMaker", BuildLevelMakerScene);
}

}  // namespace

void RegisterGameContent(engine::Engine& engine) {
  brickfall::RegisterGameArt(engine.resources());
  RegisterTemplatesAndScenes(engine.resources());
}

void RegisterGameContent(engine::Engine& engine, const engine::Resources& art) {
  engine::Resources& resources = engine.resources();
  bool complete = true;
  for (const char* name : {"bricks", "powerups", "field", "ui"}) {
    const engine::SpriteAtlas* atlas = art.Atlas(name);
    // Stays false after one missing atlas, while the loop goes on to register the others.
    complete = complete && atlas;
    if (atlas) resources.RegisterAtlas(*atlas);
  }
  // One gap is enough to register the game's own art as a whole: if just "ui" is missing, the
  // other three atlases are taken over first and this still runs. It has to precede the templates,
  // which are registered once the art is in.
  if (!complete) brickfall::RegisterGameArt(resources);
  RegisterTemplatesAndScenes(resources);
}

}  // namespace brickfall
