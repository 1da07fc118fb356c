#include "scenes/level_maker_scene.hpp"

#include "common/buttons_clicks.hpp"
#include "common/keyboard_focus.hpp"
#include "common/template_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flow/play_hud.hpp"
#include "maker/level_maker.hpp"
#include "maker/maker_grid_view.hpp"
#include "maker/maker_layout.hpp"
#include "scenes/scene_set_up.hpp"
#include "state/crono_counter.hpp"
#include "state/game_data_loader.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void BuildLevelMakerScene(engine::Scene& scene) {
  scene.engine().screen().SetMaxAspect(kFieldMaxAspect);
  scene.CreateObject("game-data-loader").AddComponent<GameDataLoader>();
  scene.CreateObject("crono-counter").AddComponent<CronoCounter>();
  scene.CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
  SetUpButtonsClicks(scene);

  // The field's camera and shape, as in the play scene: the grid stands where the level will.
  engine::SpriteRenderer& backgroundSprite = AddFieldCameraAndBackground(scene);
  auto& grid = scene.CreateObject("maker-grid").AddComponent<MakerGridView>();

  engine::GameObject& canvas = scene.CreateObject("ui");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  SetUpDisplay(scene, canvas);
  AddBackKey(scene);

  engine::GameObject& makerObject = scene.CreateObject("level-maker");
  auto& maker = makerObject.AddComponent<LevelMaker>();
  maker.grid = grid.ref<MakerGridView>();
  maker.background = backgroundSprite.ref<engine::SpriteRenderer>();
  BuildMakerCanvas(canvas, maker);
  // The back key leaves the maker; a dialog puts its own action on top.
  engine::Ref<LevelMaker> self = maker.ref<LevelMaker>();
  SceneValues::AndroidGoBackActions.push_back([self] {
    LevelMaker* still = self.Get();
    if (!still) return false;
    still->Back();
    return true;
  });

  // The keys move the focus between the buttons of a dialog only: in the maker they draw.
  auto& focus = scene.CreateObject("keyboard-focus").AddComponent<KeyboardFocus>();
  engine::Scene* at = &scene;
  focus.scope = [at]() -> engine::GameObject* { return at->FindWithTag("Popup"); };
}

}  // namespace brickfall
