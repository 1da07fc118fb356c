/*
 * Tests a level tile of the menu: what it shows for its record, what its buttons do, and when its
 * preview is built and removed. AddItem puts a tile inside or outside a trigger area, and MoveTo
 * then carries it across the edge while frames run, which makes the visibility checker report to
 * the tile. The preview comes after a short staggered wait and is made from level files held in
 * the engine's resources. Records, the stagger counter, the selected level and the back actions
 * are shared through SceneValues, so the fixture fills in the records before a tile is made.
 */
#include "menu/level_item.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/android_go_back_button.hpp"
#include "common/brick_palette.hpp"
#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "flow/play_hud.hpp"
#include "level/level_file.hpp"
#include "menu/leveltem_visibility_checker.hpp"
#include "menu/ui_trigger_area.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

// Anchored positions with y growing upwards: -100 lies within the upper half of the canvas, -1400
// far below it.
constexpr engine::Vec2 kInView{40, -100};
constexpr engine::Vec2 kOutOfView{40, -1400};

// A null type or colour leaves that field as LevelObjectData has it, which is how the record
// without a type is made. The fixed scale of 0.24 comes back in the expected size of a preview
// piece.
LevelObjectData Piece(const char* type, float x, float y, const char* color = nullptr) {
  LevelObjectData data;
  if (type) data.objType = type;
  data.objPosX = x;
  data.objPosY = y;
  data.objScaleX = data.objScaleY = 0.24f;
  data.objScaleZ = 1;
  if (color) data.brickColor = color;
  return data;
}

// Any light below 1 also turns on the constructor's last flag, so a dark level needs only the one
// argument. The first colour is expected on the tile's background and the second on its
// unbreakable blocks.
LevelData Record(const std::string& id, bool passed, bool unlocked, int stars, float light = 1) {
  LevelData level(id, passed, unlocked, {100, 150, 200}, {51, 102, 255}, light, light < 1);
  level.stars = stars;
  return level;
}

/// Level tiles on a canvas whose top half is a list's visible area (a trigger tagged
/// "ShowPreview"); a tile placed there shows its preview, one placed below does not. The level
/// files are small ones kept in memory.
class LevelItemTest : public testing_support::GameFixture {
 protected:
  LevelItemTest() {
    AddSystems();
    RegisterContent();
    // The light that a005's LevelLight piece is expected to bring into its preview; the radius of
    // 3 is scaled down there.
    engine_->resources().RegisterTemplate("level-lights/a005", [](engine::GameObject& anchor) {
      anchor.AddComponent<engine::Light2D>().pointLightOuterRadius = 3;
    });
    // Six records, of which the preview shows four: the two normal bricks, the unbreakable brick
    // and the circle. "brickNope" is there as a colour name the palette does not know.
    engine_->resources().AddBytes(
        "levels/a001",
        WriteLevelFile({Piece("NormalBrick", 1, 2, "brickRed"),
                        Piece("NormalBrick", -1, 2, "brickNope"), Piece("UnbreakableBrick", 0, 1),
                        Piece("UnbreakableCircle", 0, 0), Piece("CornerBrick", 2, 3),
                        Piece(nullptr, 0, 0)}));
    engine_->resources().AddBytes(
        "levels/a005",
        WriteLevelFile({Piece("NormalBrick", 0, 2, "brickBlue"), Piece("LevelLight", 0.5f, 1.5f)}));
    // Five bytes that do not read as a level, for the tile with the empty preview.
    engine_->resources().AddBytes("levels/a009", {1, 2, 3, 4, 5});
    // The records cover passed and unlocked in all four combinations. c404 is left out on purpose,
    // for the tile without a record.
    SceneValues::levels = std::vector<LevelData>{
        Record("a001", true, true, 2),   Record("a005", true, true, 0, 0.4f),
        Record("a007", true, false, 3),  Record("a009", false, true, 0),
        Record("b030", false, false, 0),
    };

    engine::Scene& scene = engine_->scene();
    engine::GameObject& camera = scene.CreateObject("main-camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    scene.CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
    SetUpButtonsClicks(scene);
    scene.CreateObject("back-button").AddComponent<AndroidGoBackButton>();

    canvas_ = &scene.CreateObject("canvas");
    canvas_->AddComponent<engine::Canvas>();
    canvas_->AddComponent<engine::RectTransform>();
    engine::GameObject& area = scene.CreateObject("visible-area", canvas_);
    area.SetTag(LeveltemVisibilityChecker::kVisibleAreaTag);
    auto& rect = area.AddComponent<engine::RectTransform>();
    // Anchored from half height to the top with no extra size, the area covers the upper half
    // whatever the size of the canvas.
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    area.AddComponent<engine::BoxCollider2D>().isTrigger = true;
    area.AddComponent<UiTriggerArea>();
    Frames(1);
  }

  LevelItem& AddItem(const std::string& id, engine::Vec2 at) {
    engine::ObjectTemplate tile = engine_->resources().Template("menu/level-item");
    // The id and the position are given in the callback, so the frame that follows already runs
    // the tile with both.
    engine::GameObject& object =
        engine_->scene().Instantiate(tile, canvas_, [&](engine::GameObject& item) {
          item.GetComponent<LevelItem>()->levelID = id;
          item.GetComponent<engine::RectTransform>()->anchoredPosition = at;
        });
    Frames(1);
    return *object.GetComponent<LevelItem>();
  }
  // Only sets the position. Frames must run before the trigger area notices the change.
  static void MoveTo(LevelItem& item, engine::Vec2 at) {
    item.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = at;
  }
  // Goes by the stars' colour and not by whether they are shown, so hidden stars count as unlit
  // only if their colour says so.
  static int LitStars(const LevelItem& item) {
    int lit = 0;
    for (const auto& star : item.stars) lit += star->color == LevelItem::kStarColor ? 1 : 0;
    return lit;
  }
  void PressBack() {
    engine_->GetSystem<engine::Input>()->Feed(
        engine::InputEvent::KeyDown(engine::Input::kEscapeKey));
    Frames(1);
    // The release is only fed, not run, so a caller lets a frame pass before pressing again.
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyUp(engine::Input::kEscapeKey));
  }

  engine::GameObject* canvas_ = nullptr;
};

TEST_F(LevelItemTest, TheTileFollowsItsRecord) {
  struct Case {
    const char* id;
    const char* number;
    bool open;
    int litStars;
  };
  // A tile is open when its level is passed or unlocked; either one is enough. a007 is open by the
  // first alone, a009 by the second alone.
  const Case cases[] = {
      {"a001", "#1", true, 2},   {"a007", "#7", true, 3},  // passed but not unlocked counts as open
      {"a009", "#9", true, 0},  // open with no star: the stars show, none of them yellow
      {"b030", "#30", false, 0}, {"c404", "#404", false, 0},  // no record: nothing to play
  };
  for (const Case& c : cases) {
    // Placed out of view so that no preview gets built. Tiles of earlier rounds stay on the
    // canvas, so the checks go through `item` and not through a search of the scene.
    LevelItem& item = AddItem(c.id, kOutOfView);
    engine::GameObject* number = item.gameObject().FindChild("level-number");
    EXPECT_EQ(number->GetComponent<engine::TextLabel>()->text, c.number);
    EXPECT_EQ(item.Lock->activeSelf(), !c.open) << c.id;
    EXPECT_EQ(item.starsWrapper->activeSelf(), c.open) << c.id;
    EXPECT_EQ(LitStars(item), c.litStars) << c.id;
    // c404 has no record to take a colour from, so its background is not checked.
    if (SceneValues::FindLevel(c.id)) {
      EXPECT_EQ(item.levelPreviewBg->color,
                (engine::Color{100.0f / 255, 150.0f / 255, 200.0f / 255, 1}));
    }
  }
}

TEST_F(LevelItemTest, ALockedTileLogsAndOffersTheUnlockDialogThatTheBackKeyCloses) {
  LevelItem& item = AddItem("b030", kOutOfView);
  // The tile's own button only logs when the level is locked; the unlock dialog belongs to the
  // separate button on the lock.
  item.ItemButton->Click();
  EXPECT_EQ(engine_->log().Count(LevelItem::kLockedLog), 1);
  EXPECT_FALSE(SceneValues::selectedLevelID.has_value());

  item.Lock->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(SceneValues::selectedLevelToUnlock.Is(&item));
  ASSERT_NE(engine_->scene().Find(LevelItem::kUnlockWindow), nullptr);
  ASSERT_EQ(SceneValues::AndroidGoBackActions.size(), 1u);
  Frames(1);

  PressBack();
  Frames(1);
  EXPECT_EQ(engine_->scene().Find(LevelItem::kUnlockWindow), nullptr);
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty()) << "its close button takes it off";
  // With the list empty, this second press has nothing to run, which shows that the first one used
  // up the dialog's action.
  PressBack();
  EXPECT_EQ(engine_->log().Count(AndroidGoBackButton::kNothingToRun), 1);
}

TEST_F(LevelItemTest, AnOpenTileStoresItsLevelAndLoadsThePlayScene) {
  LevelItem& item = AddItem("a001", kOutOfView);
  item.ItemButton->Click();
  EXPECT_EQ(SceneValues::selectedLevelID, "a001");
  EXPECT_EQ(engine_->log().Count(LevelItem::kLockedLog), 0);
  Seconds(0.6);
  EXPECT_EQ(engine_->activeSceneName(), "LevelRoom");
}

TEST_F(LevelItemTest, APreviewIsBuiltWhileTheTileIsInTheVisibleArea) {
  LevelItem& item = AddItem("a001", kInView);
  Seconds(0.3);
  ASSERT_TRUE(item.previewShown);
  engine::GameObject* container = item.iPreviewContainer.Get();
  ASSERT_NE(container, nullptr);
  // This reference turns false when the object is destroyed, so it can still be asked after the
  // container is gone.
  engine::Ref<engine::GameObject> built = container->ref();
  EXPECT_EQ(container->tag(), LevelItem::kPreviewTag);
  EXPECT_EQ(container->GetSiblingIndex(), item.levelPreviewBg->gameObject().GetSiblingIndex() + 1)
      << "over the window, under the number, the stars and the lock";
  ASSERT_EQ(container->children().size(), 4u) << "corner bricks and empty records are skipped";

  engine::GameObject* red = container->child(0);
  EXPECT_EQ(red->name(), "");
  auto* redRect = red->GetComponent<engine::RectTransform>();
  // The piece at (1, 2) lands at (70, 140): one level unit is 70 units on the tile. Its scale of
  // 0.24 gives a width of 16.8 the same way.
  EXPECT_FLOAT_EQ(redRect->anchoredPosition.x, 70);
  EXPECT_FLOAT_EQ(redRect->anchoredPosition.y, 140);
  EXPECT_FLOAT_EQ(redRect->sizeDelta.x, 0.24f * 70);
  // The painter draws an image at its object's scale: the rectangle carries the size alone.
  engine::GameObject& redSprite = red->GetComponentInChildren<engine::Image>()->gameObject();
  EXPECT_FLOAT_EQ(redSprite.lossyScale().x, item.gameObject().lossyScale().x);
  EXPECT_FLOAT_EQ(redSprite.lossyScale().y, item.gameObject().lossyScale().y);
  EXPECT_EQ(red->GetComponentInChildren<engine::Image>()->color,
            BrickPalette::PreviewColor("brickRed"));
  // An unknown colour name leaves the piece in place but fully transparent, so the child count
  // does not change.
  EXPECT_EQ(container->child(1)->GetComponentInChildren<engine::Image>()->color,
            (engine::Color{0, 0, 0, 0}))
      << "an unknown colour name";
  // The third child is the unbreakable brick, painted in the record's second colour: (51, 102,
  // 255) divided by 255.
  auto* block = container->child(2)->FindChild("color")->GetComponent<engine::Image>();
  EXPECT_EQ(block->color, (engine::Color{51.0f / 255, 102.0f / 255, 1, 1}));

  // A second report of the visible area builds nothing new.
  item.ShowHidePreview(true);
  // Longer than the wait before a build, so a second container would have appeared by now.
  Seconds(0.6);
  EXPECT_TRUE(item.iPreviewContainer.Is(container));

  MoveTo(item, kOutOfView);
  // Removal has no staggered wait; a few frames are enough for the trigger to see that the tile
  // has left.
  Frames(4);
  EXPECT_FALSE(item.previewShown);
  EXPECT_FALSE(item.visibleInScroll);
  EXPECT_FALSE(built) << "removed";

  MoveTo(item, kInView);
  Seconds(0.6);
  ASSERT_TRUE(item.previewShown);
  // Entering some other trigger counts as leaving.
  engine::GameObject& other = engine_->scene().CreateObject("other-trigger");
  // The checker is called directly and the tile does not move, so the other trigger, which lacks
  // the visible area's tag, is what ends the preview.
  item.gameObject()
      .FindChild("visibility")
      ->GetComponent<LeveltemVisibilityChecker>()
      ->OnTriggerEntered(other);
  EXPECT_FALSE(item.previewShown);
  EXPECT_FALSE(item.iPreviewContainer);
}

TEST_F(LevelItemTest, ATileScrolledOutDuringItsWaitBuildsNothingUntilItComesBack) {
  LevelItem& item = AddItem("a001", kInView);
  // Long enough for the tile to know it is visible, too short for its preview to be built.
  Frames(3);
  EXPECT_TRUE(item.visibleInScroll);
  MoveTo(item, kOutOfView);
  Seconds(0.6);
  EXPECT_FALSE(item.previewShown);
  // Searches the whole scene by tag, so a container built but not linked to the tile would be
  // found too.
  EXPECT_TRUE(engine_->scene().FindAllWithTag(LevelItem::kPreviewTag).empty());

  MoveTo(item, kInView);
  Seconds(0.6);
  EXPECT_TRUE(item.previewShown);
}

TEST_F(LevelItemTest, TheStaggerCounterStartsOverAboveFive) {
  LevelItem& item = AddItem("a001", kOutOfView);
  // Six is above the limit, so the count starts over and stands at 2 after this one call. The wait
  // follows from it: 2 × 80 ms is 160 ms, so nothing shows at 150 ms and the preview is there at
  // 200 ms.
  SceneValues::levelItemPreviewQueue = 6;
  item.ShowHidePreview(true);
  EXPECT_EQ(SceneValues::levelItemPreviewQueue, 2);
  Seconds(0.15);
  EXPECT_FALSE(item.previewShown) << "it waits 2 × 80 ms";
  Seconds(0.05);
  EXPECT_TRUE(item.previewShown);
}

TEST_F(LevelItemTest, ADarkLevelDimsTheTileAndLightsItsPreview) {
  LevelItem& item = AddItem("a005", kInView);
  Seconds(0.3);
  ASSERT_TRUE(item.previewShown);
  auto* light = item.gameObject().FindChild("light")->GetComponent<engine::Light2D>();
  EXPECT_FLOAT_EQ(light->intensity, 0.4f);
  engine::Color dim = item.levelPreviewBg->color;
  // The record's red of 100 times its light of 0.4 gives 40, and the blue of 200 gives 80, both
  // out of 255.
  EXPECT_FLOAT_EQ(dim.r, 100 * 0.4f / 255);
  EXPECT_FLOAT_EQ(dim.b, 200 * 0.4f / 255);
  engine::GameObject* container = item.iPreviewContainer.Get();
  // One child for the brick and one for the light, in the order of the file.
  ASSERT_EQ(container->children().size(), 2u);
  auto* spot = container->child(1)->GetComponent<engine::Light2D>();
  ASSERT_NE(spot, nullptr);
  // The template's radius of 3 shrinks with the preview: 3 × 0.34 is 1.02.
  EXPECT_FLOAT_EQ(spot->pointLightOuterRadius, 3 * 0.34f);
}

TEST_F(LevelItemTest, AnUnreadableLevelFileLeavesAnEmptyPreviewUntilTheTileLeaves) {
  LevelItem& item = AddItem("a009", kInView);
  Seconds(0.3);
  // The preview counts as shown even though nothing could be read. The empty container stays until
  // the tile leaves the area, which clears both.
  EXPECT_TRUE(item.previewShown);
  ASSERT_NE(item.iPreviewContainer.Get(), nullptr);
  EXPECT_TRUE(item.iPreviewContainer->children().empty());
  MoveTo(item, kOutOfView);
  Frames(4);
  EXPECT_FALSE(item.previewShown);
  EXPECT_FALSE(item.iPreviewContainer);
}

}  // namespace
}  // namespace brickfall
