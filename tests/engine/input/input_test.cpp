/*
 * Feeds pointer, touch and key events to the input system and checks who receives them: canvas
 * elements, buttons, control handlers or objects in the world. Events are queued first and take
 * effect when a frame runs, so the tests feed, run a frame and then look at the state. World tests
 * add a camera and a list of boxes that answers the collider query, which keeps physics out of the
 * picture. Presses go to the user interface first and reach the world only where no receiving
 * canvas element lies under the pointer.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/pointer_handler.hpp"
#include "engine/input/ui_pointer_handler.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "engine/ui_fixture.hpp"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;

// Counts presses and releases separately, so a test can tell a missing release from a missing
// press.
class PressCounter : public engine::Component, public engine::PointerHandler {
 public:
  int pressed = 0;
  int released = 0;
  void OnPointerPressed() override { ++pressed; }
  void OnPointerReleased() override { ++released; }
};

// The counterpart for canvas elements: it records down and up through the interface handler
// instead of the world one.
class DownUpCounter : public engine::Component, public engine::UIPointerHandler {
 public:
  int down = 0;
  int up = 0;
  void OnPointerDown() override { ++down; }
  void OnPointerUp() override { ++up; }
};

/// A scene with a main camera and square colliders stood in for by a list of boxes.
struct WorldFixture : enginetest::UiFixture {
  // An axis-aligned square around the object's current position; half is the distance from the
  // centre to an edge, so 0.5 makes a box one unit wide.
  struct Box {
    GameObject* object;
    float half;
  };
  std::vector<Box> boxes;
  engine::Camera* camera = nullptr;

  WorldFixture() {
    GameObject& eye = scene().CreateObject("camera");
    // The tag marks this as the main camera, which the input system needs to turn a screen point
    // into a world point.
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<engine::Camera>();
    // The query captures this fixture and reads boxes at call time, so boxes added later are found
    // too. Hits come back in the order they were added, and the fixture must not be copied or
    // moved while the query is in use.
    input->SetColliderQuery([this](Vec2 world) {
      std::vector<GameObject*> hits;
      for (const Box& box : boxes) {
        Vec2 at = box.object->position().xy();
        if (std::abs(world.x - at.x) <= box.half && std::abs(world.y - at.y) <= box.half) {
          hits.push_back(box.object);
        }
      }
      return hits;
    });
  }

  PressCounter& MakeTarget(engine::Vec3 position) {
    GameObject& object = scene().CreateObject("target");
    object.SetPosition(position);
    // The pointer stays valid only while the object exists; a test that destroys a target has to
    // remove its box as well.
    boxes.push_back({&object, 0.5f});
    return object.AddComponent<PressCounter>();
  }

  // Goes through the same camera that maps the pointer back, so tests can name world positions
  // without knowing the screen size.
  Vec2 ScreenOf(engine::Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }
};

TEST(InputOverUI, OnlyActiveEnabledTargetsOnAReceivingCanvasCount) {
  struct Case {
    const char* name;
    std::function<void(GameObject& canvas, GameObject& box)> setup;
    bool over;
  };
  const std::vector<Case> cases = {
      {"image", [](GameObject&, GameObject&) {}, true},
      {"image not a raycast target",
       [](GameObject&, GameObject& box) {
         // The image stays visible and enabled; only its part in pointer hits is switched off.
         box.GetComponent<engine::Image>()->raycastTarget = false;
       },
       false},
      {"canvas receiver off",
       [](GameObject& canvas, GameObject&) {
         canvas.GetComponent<engine::Canvas>()->receivesPointer = false;
       },
       false},
      {"image switched off",
       [](GameObject&, GameObject& box) { box.GetComponent<engine::Image>()->SetEnabled(false); },
       false},
      {"object inactive", [](GameObject&, GameObject& box) { box.SetActive(false); }, false},
      {"text label instead of an image",
       [](GameObject&, GameObject& box) {
         // With the image out of the way, a hit can only come from the label, which shows that
         // labels are targets in their own right.
         box.GetComponent<engine::Image>()->raycastTarget = false;
         box.AddComponent<engine::TextLabel>();
       },
       true},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps one setup from leaking into the next.
    enginetest::UiFixture ui;
    GameObject& canvas = ui.MakeCanvas();
    GameObject& box = ui.MakeBox(canvas, {100, 100}, {200, 200});
    c.setup(canvas, box);
    ui.MoveTo({150, 150});
    ui.Frame();
    EXPECT_EQ(ui.input->IsPointerOverUI(), c.over) << c.name;
    // The point 50, 50 lies outside the box, which spans 100 to 300 on both axes, so it must miss
    // in every case, even where the box itself counts.
    EXPECT_FALSE(ui.input->IsOverUI({50, 50})) << c.name;
  }
}

TEST(InputOverUI, AReceivingCanvasBelowStillCountsWhenTheTopOneIsOff) {
  enginetest::UiFixture ui;
  GameObject& below = ui.MakeCanvas(0, "below");
  GameObject& above = ui.MakeCanvas(5, "above");
  GameObject& low = ui.MakeBox(below, {0, 0}, {500, 500}, "low");
  ui.MakeBox(above, {0, 0}, {500, 500}, "high");
  // Both boxes cover the same area and the upper canvas would normally win. Switching off its
  // receiver must take its box out of the search rather than end the search with no hit.
  above.GetComponent<engine::Canvas>()->receivesPointer = false;
  EXPECT_EQ(engine::UIRaycaster::Raycast(ui.scene(), {10, 10}), &low);
}

TEST(InputWorldPress, ReleaseOffTheColliderStillReachesThePressedObject) {
  WorldFixture world;
  PressCounter& target = world.MakeTarget({1, 1, 0});
  // The release lands far outside the one-unit box around 1, 1. It still arrives because the
  // object is remembered at the press and not looked up again at the release.
  world.PressRelease(world.ScreenOf({1, 1, 0}), world.ScreenOf({-2, -3, 0}));
  EXPECT_EQ(target.pressed, 1);
  EXPECT_EQ(target.released, 1);
}

TEST(InputWorldPress, APressOffTheColliderReachesNothing) {
  WorldFixture world;
  PressCounter& target = world.MakeTarget({1, 1, 0});
  // The same two points the other way round: a release over the target does nothing without a
  // press that began there.
  world.PressRelease(world.ScreenOf({-2, -3, 0}), world.ScreenOf({1, 1, 0}));
  EXPECT_EQ(target.pressed, 0);
  EXPECT_EQ(target.released, 0);
}

TEST(InputWorldPress, AReleaseOverTheUserInterfaceStillReachesThePressedObject) {
  WorldFixture world;
  PressCounter& target = world.MakeTarget({0, 0, 0});
  GameObject& canvas = world.MakeCanvas();
  world.MakeBox(canvas, {0, 0}, {200, 200});
  // The release point 100, 100 is inside the canvas box, which spans 0 to 200, yet the world
  // object that took the press keeps its claim on the release.
  world.PressRelease(world.ScreenOf({0, 0, 0}), {100, 100});
  EXPECT_EQ(target.pressed, 1);
  EXPECT_EQ(target.released, 1);
}

TEST(InputWorldPress, APressOverTheUserInterfaceDoesNotReachColliders) {
  WorldFixture world;
  PressCounter& target = world.MakeTarget({0, 0, 0});
  Vec2 at = world.ScreenOf({0, 0, 0});
  GameObject& canvas = world.MakeCanvas();
  // Shifting by half the size centres the box on the target's screen point, so the interface and
  // the collider both lie under the press.
  world.MakeBox(canvas, at - Vec2{50, 50}, {100, 100});

  world.PressRelease(at, at);
  EXPECT_EQ(target.pressed, 0);
  EXPECT_EQ(target.released, 0);

  // With the canvas's receiver off the same press goes through to the collider.
  canvas.GetComponent<engine::Canvas>()->receivesPointer = false;
  world.PressRelease(at, at);
  EXPECT_EQ(target.pressed, 1);
}

TEST(InputWorldPress, ObjectsWithoutAHandlerDoNotBlockThoseBelow) {
  WorldFixture world;
  GameObject& plain = world.scene().CreateObject("plain");
  // The plain object is added first and is larger, so it leads the hit list. The input system has
  // to go on past it to find an object with a handler.
  world.boxes.push_back({&plain, 2});
  PressCounter& target = world.MakeTarget({0, 0, 0});
  world.PressRelease(world.ScreenOf({0, 0, 0}), world.ScreenOf({0, 0, 0}));
  EXPECT_EQ(target.pressed, 1);
}

TEST(InputClick, NeedsPressAndReleaseOnTheSameInteractableButton) {
  struct Case {
    const char* name;
    Vec2 press;
    Vec2 release;
    bool interactable;
    int clicks;
  };
  // Box A spans 100 to 300 and box B spans 500 to 700 horizontally, so these points are well
  // inside one box or outside both.
  const Vec2 onA{150, 150};
  const Vec2 onB{550, 150};
  const Vec2 outside{900, 900};
  const std::vector<Case> cases = {
      {"press and release on A", onA, onA, true, 1},
      {"press on A, release on B", onA, onB, true, 0},
      {"press on A, release outside", onA, outside, true, 0},
      {"press outside, release on A", outside, onA, true, 0},
      {"A not interactable", onA, onA, false, 0},
  };
  for (const Case& c : cases) {
    enginetest::UiFixture ui;
    GameObject& canvas = ui.MakeCanvas();
    GameObject& a = ui.MakeBox(canvas, {100, 100}, {200, 200}, "a");
    GameObject& b = ui.MakeBox(canvas, {500, 100}, {200, 200}, "b");
    auto& buttonA = a.AddComponent<engine::Button>();
    auto& buttonB = b.AddComponent<engine::Button>();
    buttonA.interactable = c.interactable;
    int clicksA = 0;
    int clicksB = 0;
    buttonA.AddClickHandler([&] { ++clicksA; });
    buttonB.AddClickHandler([&] { ++clicksB; });
    ui.PressRelease(c.press, c.release);
    EXPECT_EQ(clicksA, c.clicks) << c.name;
    // B must stay at zero in the case that releases on it too, since the press began on A.
    EXPECT_EQ(clicksB, 0) << c.name;
  }
}

TEST(InputClick, ButtonIsPressedWhileHeldAndAChildLabelPassesThePressUp) {
  enginetest::UiFixture ui;
  GameObject& canvas = ui.MakeCanvas();
  GameObject& box = ui.MakeBox(canvas, {100, 100}, {200, 200});
  auto& button = box.AddComponent<engine::Button>();
  // The label sits at 50, 50 inside the button with a size of 100, so it covers 150 to 250 on the
  // screen and the press at 200, 200 hits the label first. It has no press handling of its own, so
  // the press has to climb to its parent.
  GameObject& label = ui.MakeBox(box, {50, 50}, {100, 100}, "label", false);
  label.AddComponent<engine::TextLabel>();
  int clicks = 0;
  button.AddClickHandler([&] { ++clicks; });

  ui.Down({200, 200});  // on the label, inside the button
  ui.Frame();
  EXPECT_TRUE(button.pressed);
  ui.Up({200, 200});
  ui.Frame();
  // Pressed falls back in the same frame that delivers the click.
  EXPECT_FALSE(button.pressed);
  EXPECT_EQ(clicks, 1);
}

TEST(InputControlPointer, DownAndUpReachTheControlWhereverThePointerIsReleased) {
  enginetest::UiFixture ui;
  GameObject& canvas = ui.MakeCanvas();
  GameObject& control = ui.MakeBox(canvas, {100, 100}, {200, 200}, "speed-btn");
  control.AddComponent<engine::Button>();
  auto& counter = control.AddComponent<DownUpCounter>();

  ui.Down({150, 150});
  ui.Frame();
  EXPECT_EQ(counter.down, 1);
  EXPECT_EQ(counter.up, 0);
  // The pointer moves far off the control before the release, so the up call can only come from
  // remembering which control took the down.
  ui.MoveTo({900, 1500});
  ui.Up({900, 1500});
  ui.Frame();
  EXPECT_EQ(counter.up, 1);
}

TEST(InputTouch, TwoFingersCountTwoAndTheFirstLeadsThePointer) {
  enginetest::UiFixture ui;
  ui.engine.device().SetTouchPlatform(true);
  // The finger ids are deliberately neither zero nor in rising order: the order of arrival decides
  // who leads, not the smallest id.
  ui.Feed(InputEvent::TouchDown(7, {100, 200}));
  ui.Feed(InputEvent::TouchDown(3, {600, 900}));
  ui.Feed(InputEvent::PointerMove({5, 5}));  // mouse events are ignored on a touch screen
  ui.Frame();
  EXPECT_EQ(ui.input->touchCount(), 2);
  EXPECT_EQ(ui.input->GetTouch(0).fingerId, 7);
  EXPECT_EQ(ui.input->pointerPosition(), (Vec2{100, 200}));
  EXPECT_TRUE(ui.input->GetPointerButtonDown(0));

  // A finger that leaves still counts in that frame, with phase ended.
  ui.Feed(InputEvent::TouchUp(7, {100, 200}));
  ui.Frame();
  EXPECT_EQ(ui.input->touchCount(), 2);
  EXPECT_EQ(ui.input->GetTouch(0).phase, engine::Touch::Phase::kEnded);
  // The button still counts as held in the frame where the first finger ends, because the second
  // finger is still down.
  EXPECT_TRUE(ui.input->GetPointerButton(0));
  ui.Frame();
  EXPECT_EQ(ui.input->touchCount(), 1);
  // Once the ended finger is dropped, the remaining one takes over the pointer.
  EXPECT_EQ(ui.input->pointerPosition(), (Vec2{600, 900}));

  ui.Feed(InputEvent::TouchUp(3, {600, 900}));
  ui.Frame();
  // Only when the last finger lifts does the pointer button go up.
  EXPECT_TRUE(ui.input->GetPointerButtonUp(0));
  EXPECT_FALSE(ui.input->GetPointerButton(0));
}

TEST(InputKeys, TheBackKeyCountsInTheFrameItWentDownOnly) {
  for (const char* key : {engine::Input::kEscapeKey, engine::Input::kAndroidBackKey}) {
    enginetest::UiFixture ui;
    ui.Feed(InputEvent::KeyDown(key));
    EXPECT_FALSE(ui.input->backKeyPressed()) << key;  // nothing applies before the frame
    ui.Frame();
    EXPECT_TRUE(ui.input->backKeyPressed()) << key;
    ui.Frame();
    EXPECT_FALSE(ui.input->backKeyPressed()) << key;
    EXPECT_TRUE(ui.input->GetKey(key)) << key;
    // Up and down within one frame leave the key held as before, but the new press must still
    // count. Comparing only the held state between frames would miss it.
    ui.Feed(InputEvent::KeyUp(key));
    ui.Feed(InputEvent::KeyDown(key));
    ui.Frame();
    EXPECT_TRUE(ui.input->backKeyPressed()) << key;
  }
}

TEST(InputPointer, APressAndReleaseInOneFrameAreBothSeen) {
  enginetest::UiFixture ui;
  // Both edges are reported for the frame although the button ends up not held, so a quick tap is
  // not lost at a low frame rate.
  ui.Down({10, 10});
  ui.Up({10, 10});
  ui.Frame();
  EXPECT_TRUE(ui.input->GetPointerButtonDown(0));
  EXPECT_TRUE(ui.input->GetPointerButtonUp(0));
  EXPECT_FALSE(ui.input->GetPointerButton(0));
  // The edges last one frame and are gone in the next without any further event.
  ui.Frame();
  EXPECT_FALSE(ui.input->GetPointerButtonDown(0));
  EXPECT_FALSE(ui.input->GetPointerButtonUp(0));
}

}  // namespace
