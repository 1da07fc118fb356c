/*
 * Drives a real engine through lookup by name and tag, destruction, contact messages and scene
 * loading. The lookup tests share one fixture hierarchy; the others build their own scenes, mostly
 * with Recorder components that write their hook calls to a Journal, so the expected lists check
 * order as well as content. Taking from the journal empties it, which is why tests take once
 * before the part they measure. A destroyed object stops being found at once but stays reachable
 * through its Ref until Step ends the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/test_recorder.hpp"

namespace engine::testing {
namespace {

// Keeps the order of the input, so comparing names also checks hierarchy order. The pointers must
// not be null.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* object : objects) names.push_back(object->name());
  return names;
}

// Every object of the fixture carries the same tag, so a tag search can only leave one out because
// of its state or that of a parent.
class SceneFind : public ::testing::Test {
 protected:
  SceneFind() {
    engine.log().SetEcho(false);
    Scene& scene = engine.scene();
    // first(Brick) > [inner(Brick), hidden(Brick, inactive) > deep(Brick)], second(Brick),
    // off(Brick, inactive), doomed(Brick)
    GameObject& first = Tagged(scene.CreateObject("first"), "Brick");
    Tagged(scene.CreateObject("inner", &first), "Brick");
    GameObject& hidden = Tagged(scene.CreateObject("hidden", &first), "Brick");
    Tagged(scene.CreateObject("deep", &hidden), "Brick");
    // This also takes deep out of the searches, although deep's own switch stays on.
    hidden.SetActive(false);
    Tagged(scene.CreateObject("second"), "Brick");
    Tagged(scene.CreateObject("off"), "Brick").SetActive(false);
    // Held as a Ref because the object goes away during some tests; the Ref then tests false,
    // where a plain reference would dangle.
    doomed = Tagged(scene.CreateObject("doomed"), "Brick").ref();
  }

  // Hands back the same object, so tagging can be chained between creating it and switching it off
  // or taking its ref.
  static GameObject& Tagged(GameObject& object, const std::string& tag) {
    object.SetTag(tag);
    return object;
  }

  Engine engine;
  Ref<GameObject> doomed;
};

TEST_F(SceneFind, FindsActiveObjectsOnlyInHierarchyOrder) {
  Scene& scene = engine.scene();
  // Children come before the next root: inner sits under first and is listed ahead of second.
  EXPECT_EQ(Names(scene.FindAllWithTag("Brick")),
            (std::vector<std::string>{"first", "inner", "second", "doomed"}));
  EXPECT_EQ(scene.FindWithTag("Brick")->name(), "first");
  EXPECT_EQ(scene.Find("inner")->name(), "inner");
  EXPECT_EQ(scene.Find("hidden"), nullptr);
  EXPECT_EQ(scene.Find("deep"), nullptr);
  EXPECT_EQ(scene.Find("off"), nullptr);
  EXPECT_EQ(scene.Find("nothing"), nullptr);
  // Nothing in the fixture was left without a tag of its own, so this search is empty too.
  EXPECT_EQ(scene.FindWithTag("Untagged"), nullptr);
  EXPECT_TRUE(scene.FindAllWithTag("Ball").empty());
}

TEST_F(SceneFind, SiblingIndexOrdersChildrenAndRoots) {
  Scene& scene = engine.scene();
  GameObject& first = *scene.Find("first");
  GameObject& late = scene.CreateObject("late", &first);
  // Inactive siblings count: inner is 0 and hidden is 1, so late gets 2.
  EXPECT_EQ(late.GetSiblingIndex(), 2u);
  late.SetSiblingIndex(0);
  EXPECT_EQ(first.child(0), &late);
  EXPECT_EQ(scene.Find("inner")->GetSiblingIndex(), 1u);
  // An index past the end means the last place, here 2 of three children.
  late.SetSiblingIndex(99);
  EXPECT_EQ(first.children().back().get(), &late);
  // Moving a root takes its whole subtree along in the search order, so first and inner now follow
  // second.
  scene.Find("second")->SetSiblingIndex(0);
  EXPECT_EQ(Names(scene.FindAllWithTag("Brick")),
            (std::vector<std::string>{"second", "first", "inner", "doomed"}));
}

TEST_F(SceneFind, FirstMatchByNameIsTheEarliestInHierarchyOrder) {
  Scene& scene = engine.scene();
  // The twin is a root made after first, so the inner below first still comes earlier.
  GameObject& twin = scene.CreateObject("inner");
  EXPECT_NE(scene.Find("inner"), &twin);
  // Hides the earlier inner through its parent alone, which leaves the twin as the first match.
  scene.Find("first")->SetActive(false);
  EXPECT_EQ(scene.Find("inner"), &twin);
}

TEST_F(SceneFind, DestroyedObjectIsNotFoundAndLeavesAtTheEndOfTheFrame) {
  Scene& scene = engine.scene();
  scene.Destroy(*doomed.Get());
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  EXPECT_EQ(Names(scene.FindAllWithTag("Brick")),
            (std::vector<std::string>{"first", "inner", "second"}));
  // The object must still exist here, or the alive check on the next line would have nothing to
  // ask.
  ASSERT_TRUE(doomed);
  EXPECT_FALSE(doomed->alive());
  // The inactive root counts as well: first, second, off and doomed.
  EXPECT_EQ(scene.roots().size(), 4u);
  Step(engine);
  EXPECT_FALSE(doomed);
  EXPECT_EQ(scene.roots().size(), 3u);
}

TEST_F(SceneFind, DestroyedParentTakesItsChildren) {
  Scene& scene = engine.scene();
  // Taken before the parent is destroyed, since Find no longer returns the child afterwards.
  Ref<GameObject> inner = scene.Find("inner")->ref();
  scene.Destroy(*scene.Find("first"));
  EXPECT_EQ(scene.Find("inner"), nullptr);
  EXPECT_FALSE(inner->alive());
  Step(engine);
  EXPECT_FALSE(inner);
}

// The index behind Find follows an object through renames, new tags, moves and its end: it is
// found by its name and tag of the moment, as a walk of the hierarchy would find it.
TEST_F(SceneFind, ObjectsAreFoundByTheirNameAndTagOfTheMoment) {
  Scene& scene = engine.scene();
  GameObject& inner = *scene.Find("inner");
  inner.SetName("renamed");
  EXPECT_EQ(scene.Find("inner"), nullptr);
  EXPECT_EQ(scene.Find("renamed"), &inner);
  inner.SetTag("Ball");
  EXPECT_EQ(scene.FindWithTag("Ball"), &inner);
  EXPECT_EQ(Names(scene.FindAllWithTag("Brick")),
            (std::vector<std::string>{"first", "second", "doomed"}));
  // Moved under a switched-off parent and out again.
  inner.SetParent(scene.Find("first")->child(1));
  // Child 1 of first was hidden, as inner itself was child 0. Under it inner is inactive in the
  // hierarchy with its own switch still on.
  EXPECT_EQ(scene.Find("renamed"), nullptr);
  inner.SetParent(nullptr);
  EXPECT_EQ(scene.Find("renamed"), &inner);
  // Of two balls the earlier in the hierarchy, whichever was tagged first.
  GameObject& ball = Tagged(scene.CreateObject("ball", scene.Find("second")), "Ball");
  // Back at the top level inner stands after second, so the ball below second comes first although
  // inner got the tag earlier.
  EXPECT_EQ(scene.FindWithTag("Ball"), &ball);
  inner.SetTag("Untagged");
  EXPECT_EQ(scene.FindWithTag("Untagged"), &inner);
  scene.Destroy(ball);
  Step(engine);
  EXPECT_EQ(scene.FindWithTag("Ball"), nullptr);
  EXPECT_EQ(scene.Find("ball"), nullptr);
}

// Each component destroys its own object and the object made right after it, in OnUpdate.
TEST(SceneDestroy, DestroyingSelfAndOthersDuringUpdatesIsSafe) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  Scene& scene = engine.scene();
  // Refs rather than pointers, because these objects are destroyed while the hooks below still
  // look them up.
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < 6; ++i) {
    GameObject& object = scene.CreateObject("o" + std::to_string(i));
    object.AddComponent<Recorder>(journal, object.name());
    objects.push_back(object.ref());
  }
  for (int i = 0; i < 6; ++i) {
    Recorder* recorder = objects[i]->GetComponent<Recorder>();
    // The index is copied because the hook runs after this loop has ended.
    recorder->onUpdate = [&, i](Recorder& self) {
      // Frame 2 is the second Step; the first one gets the start and first update of each recorder
      // out of the way.
      if (i % 2 != 0 || engine.time().frameCount != 2) return;
      self.scene().Destroy(self.gameObject());
      // Only even indices get here, so i is at most 4 and i + 1 stays within the six refs.
      if (GameObject* next = objects[i + 1].Get()) self.scene().Destroy(*next);
      // Destroying twice is harmless.
      self.scene().Destroy(self.gameObject());
    };
    recorder->onDestroyed = [&, i](Recorder& self) {
      // A destroyed hook may destroy more and make new objects.
      if (i == 0) self.scene().Destroy(*self.scene().Find("keeper"));
      if (i == 2) self.scene().CreateObject("late");
    };
  }
  scene.CreateObject("keeper");
  Step(engine);
  journal.Take();
  Step(engine);
  // Odd objects were destroyed before their turn and get no update.
  EXPECT_EQ(journal.Take(),
            (std::vector<std::string>{"o0:update", "o2:update", "o4:update", "o0:disabled",
                                      "o0:destroyed", "o1:disabled", "o1:destroyed", "o2:disabled",
                                      "o2:destroyed", "o3:disabled", "o3:destroyed", "o4:disabled",
                                      "o4:destroyed", "o5:disabled", "o5:destroyed"}));
  for (const auto& object : objects) EXPECT_FALSE(object);
  // The keeper went in the same Step, from o0's destroyed hook, while the object made in o2's hook
  // stays.
  EXPECT_EQ(Names(scene.ActiveObjects()), (std::vector<std::string>{"late"}));
  EXPECT_TRUE(scene.components().empty());
}

TEST(SceneDestroy, HierarchyChangesInsideHooksAreSafe) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& parent = scene.CreateObject("parent");
  GameObject& a = scene.CreateObject("a", &parent);
  GameObject& b = scene.CreateObject("b", &parent);
  a.AddComponent<Recorder>(journal, "a").onDisabled = [&](Recorder&) {
    // Moving a sibling away while the parent is being switched off.
    b.SetParent(nullptr);
    scene.CreateObject("c", &parent).AddComponent<Recorder>(journal, "c");
  };
  b.AddComponent<Recorder>(journal, "b");
  journal.Take();
  parent.SetActive(false);
  // By the time its turn would come, b has left the parent, so it is not disabled. The recorder on
  // c is added under an inactive parent and writes nothing yet.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a:disabled"}));
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_TRUE(b.activeInHierarchy());
  parent.SetActive(true);
  // Now c gets its delayed created call, after its earlier sibling a. Nothing is written for b,
  // which stayed active throughout.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a:enabled", "c:created", "c:enabled"}));
}

TEST(SceneDestroy, ObjectsMadeOrMovedUnderADestroyedParentLeaveWithIt) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& parent = scene.CreateObject("parent");
  Ref<GameObject> moved = scene.CreateObject("moved").ref();
  moved->AddComponent<Recorder>(journal, "moved");
  scene.Destroy(parent);
  // Joining a destroyed parent ends the moved object at once, as the alive checks show, while its
  // hooks wait for the end of the frame.
  moved->SetParent(&parent);
  Ref<GameObject> made = scene.CreateObject("made", &parent).ref();
  made->AddComponent<Recorder>(journal, "made");
  EXPECT_FALSE(moved->alive());
  EXPECT_FALSE(made->alive());
  // Someone keeping a child past its parent finds no parent rather than freed memory.
  std::shared_ptr<GameObject> kept = parent.children().front();
  Step(engine);
  EXPECT_FALSE(made);
  EXPECT_EQ(kept->parent(), nullptr);
  // There are no lines for made: its recorder was added when the object was already dead, so it
  // was never created and has nothing to undo.
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"moved:created", "moved:enabled",
                                                      "moved:disabled", "moved:destroyed"}));
}

TEST(SceneContacts, ReachSwitchedOffComponentsOfActiveObjectsOnly) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& ball = scene.CreateObject("ball");
  GameObject& brick = scene.CreateObject("brick");
  brick.AddComponent<Recorder>(journal, "on");
  brick.AddComponent<Recorder>(journal, "off").SetEnabled(false);
  journal.Take();

  // Each message reaches both recorders in the order they were added, whether enabled or not.
  brick.SendTriggerEntered(ball);
  brick.SendCollision(ball);
  brick.SendTriggerLeft(ball);
  EXPECT_EQ(journal.Take(),
            (std::vector<std::string>{"on:trigger ball", "off:trigger ball", "on:collision ball",
                                      "off:collision ball", "on:left ball", "off:left ball"}));

  brick.SetActive(false);
  journal.Take();
  brick.SendCollision(ball);
  brick.SetActive(true);
  journal.Take();
  // No Step follows, so the brick still exists and can be sent a message. The empty journal also
  // shows that the disabled and destroyed hooks have not run yet.
  scene.Destroy(brick);
  brick.SendCollision(ball);
  EXPECT_TRUE(journal.Take().empty());
}

TEST(SceneLoad, LoadingDuringAFrameWaitsForItsEnd) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  engine.log().SetEcho(false);
  engine.resources().RegisterScene("First", [&](Scene& scene) {
    Recorder& loader = scene.CreateObject("loader").AddComponent<Recorder>(journal, "loader");
    loader.onUpdate = [&](Recorder& self) {
      // Inside a frame the call reports success but only queues the switch, so the loader can go
      // on using itself on the next line.
      EXPECT_TRUE(self.engine().LoadSceneNow("Second"));
      self.Note("still here");
    };
  });
  engine.resources().RegisterScene("Second", [&](Scene& scene) {
    scene.CreateObject("second").AddComponent<Recorder>(journal, "second");
  });
  // Outside a frame the scene is built right away, so the loader's created and enabled lines come
  // before the Step.
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  // An unknown name fails with a log entry and leaves First running.
  EXPECT_FALSE(engine.LoadSceneNow("Missing"));
  EXPECT_TRUE(engine.log().Contains("Scene not found: Missing"));
  Step(engine);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  // The old scene is torn down before the new one is built. There is no start line for second, as
  // it has not had a frame of its own yet.
  EXPECT_EQ(journal.Take(),
            (std::vector<std::string>{"loader:created", "loader:enabled", "loader:start",
                                      "loader:update", "loader:still here", "loader:disabled",
                                      "loader:destroyed", "second:created", "second:enabled"}));
}

}  // namespace
}  // namespace engine::testing
