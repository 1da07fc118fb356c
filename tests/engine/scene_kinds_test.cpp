// The scene's lists of the engine's kinds of component and the kept active-in-hierarchy flag:
// per-frame work reads them instead of walking the scene, so they must follow every change.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"

namespace engine::testing {
namespace {

std::vector<std::string> NamesOf(const Scene::KindList<SpriteRenderer>& sprites) {
  std::vector<std::string> names;
  for (const SpriteRenderer* sprite : sprites) names.push_back(sprite->gameObject().name());
  return names;
}

class SceneKinds : public ::testing::Test {
 protected:
  SceneKinds() { engine.log().SetEcho(false); }
  Scene& scene() { return engine.scene(); }
  Engine engine;
};

TEST_F(SceneKinds, ListsFollowCreationActivationAndDestruction) {
  GameObject& a = scene().CreateObject("a");
  a.AddComponent<SpriteRenderer>();
  GameObject& never = scene().CreateObject("never");
  never.SetActive(false);
  never.AddComponent<SpriteRenderer>();  // not created until first active
  GameObject& b = scene().CreateObject("b");
  b.AddComponent<SpriteRenderer>();
  b.AddComponent<Image>();
  EXPECT_EQ(NamesOf(scene().ComponentsOf<SpriteRenderer>()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(scene().ComponentsOf<Image>().size(), 1u);

  // Activated later: listed after the others, in the order of creation; deactivated: still
  // listed (per-frame work checks the flag).
  never.SetActive(true);
  a.SetActive(false);
  EXPECT_EQ(NamesOf(scene().ComponentsOf<SpriteRenderer>()),
            (std::vector<std::string>{"a", "b", "never"}));

  // A destroyed component or object leaves its list at the end of the frame.
  scene().Destroy(*b.GetComponent<SpriteRenderer>());
  scene().Destroy(a);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(NamesOf(scene().ComponentsOf<SpriteRenderer>()), (std::vector<std::string>{"never"}));
  EXPECT_EQ(scene().ComponentsOf<Image>().size(), 1u);
  scene().Destroy(b);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(scene().ComponentsOf<Image>().empty());
}

TEST_F(SceneKinds, GetComponentTellsKindsApart) {
  GameObject& object = scene().CreateObject("ui");
  Image& image = object.AddComponent<Image>();
  Canvas& canvas = object.AddComponent<Canvas>();
  EXPECT_EQ(object.GetComponent<Image>(), &image);
  EXPECT_EQ(object.GetComponent<Canvas>(), &canvas);
  EXPECT_EQ(object.GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(object.GetComponents<Component>().size(), 2u);
  EXPECT_EQ(image.kind(), ComponentKind::kImage);
}

TEST_F(SceneKinds, MainCameraIsTheFirstActiveTaggedOneInHierarchyOrder) {
  GameObject& holder = scene().CreateObject("holder");
  GameObject& later = scene().CreateObject("later");
  later.SetTag("MainCamera");
  Camera& laterCamera = later.AddComponent<Camera>();
  GameObject& inside = scene().CreateObject("inside", &holder);  // made last, comes first
  inside.SetTag("MainCamera");
  Camera& insideCamera = inside.AddComponent<Camera>();
  scene().CreateObject("untagged").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene()), &insideCamera);
  holder.SetActive(false);
  EXPECT_EQ(Camera::Main(scene()), &laterCamera);
  later.SetTag("Untagged");
  EXPECT_EQ(Camera::Main(scene()), nullptr);
}

/// root > middle > leaf, and a second top-level object `other`.
class KeptActiveFlag : public SceneKinds {
 protected:
  KeptActiveFlag()
      : root(scene().CreateObject("root")),
        middle(scene().CreateObject("middle", &root)),
        leaf(scene().CreateObject("leaf", &middle)),
        other(scene().CreateObject("other")) {}

  /// Whether every object's kept flag is what walking up to the top level says.
  void ExpectWalkedFlags() {
    for (GameObject* object : {&root, &middle, &leaf, &other}) {
      bool walked = true;
      for (const GameObject* at = object; at; at = at->parent()) walked &= at->activeSelf();
      EXPECT_EQ(object->activeInHierarchy(), walked) << object->name();
    }
  }

  GameObject& root;
  GameObject& middle;
  GameObject& leaf;
  GameObject& other;
};

TEST_F(KeptActiveFlag, FollowsSwitchesAndMoves) {
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"root off", [this] { root.SetActive(false); }},
      {"leaf off under an inactive root", [this] { leaf.SetActive(false); }},
      {"root on, leaf still off", [this] { root.SetActive(true); }},
      {"leaf on", [this] { leaf.SetActive(true); }},
      {"other off", [this] { other.SetActive(false); }},
      {"middle moved under inactive other", [this] { middle.SetParent(&other); }},
      {"middle to the top level", [this] { middle.SetParent(nullptr); }},
      {"middle back under other", [this] { middle.SetParent(&other, false); }},
      {"other on", [this] { other.SetActive(true); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    ExpectWalkedFlags();
  }
}

TEST_F(KeptActiveFlag, ChildMadeUnderAnInactiveParentIsInactive) {
  middle.SetActive(false);
  GameObject& made = scene().CreateObject("made", &leaf);
  EXPECT_FALSE(made.activeInHierarchy());
  middle.SetActive(true);
  EXPECT_TRUE(made.activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A calm scene's idle frame rate must not follow the player into the next scene (the play
// scene would be drawn at the menu's rate).
TEST(SceneLoad, EachSceneStartsWithoutAnIdleFrameRate) {
  Engine engine;
  engine.log().SetEcho(false);
  engine.resources().RegisterScene(
      "Calm", [](Scene& scene) { scene.engine().screen().idleFrameRate = 15; });
  engine.resources().RegisterScene("Busy", [](Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("Calm"));
  EXPECT_EQ(engine.screen().idleFrameRate, 15);
  ASSERT_TRUE(engine.LoadSceneNow("Busy"));
  EXPECT_EQ(engine.screen().idleFrameRate, 0);
}

}  // namespace
}  // namespace engine::testing
