/*
 * Pins down the order in which the engine calls component hooks. Each scenario drives a fresh
 * engine while Recorder components write every hook they receive into a journal, and the whole
 * journal must equal the expected lines. Components come alive with created and enabled, get start
 * once before their first update, and end with disabled and destroyed. The scenarios vary who is
 * inactive, when things are made or destroyed, and what a hook itself changes. A separate test
 * covers the end of the engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/test_recorder.hpp"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Expected lists the full journal, marks included, so a surplus call fails a case just as a
// lacking one does.
struct LifecycleCase {
  const char* name;
  std::function<void(Engine&, Journal&)> run;
  Lines expected;
};

// GoogleTest finds this by its name and argument type and then prints the scenario's name instead
// of the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* out) {
  *out << c.name;
}

Recorder& AddRecorder(GameObject& object, Journal& journal, const std::string& label) {
  return object.AddComponent<Recorder>(journal, label);
}

// Every scenario writes "| ..." marks between its steps, so the expected lines show which call
// or frame each hook came from.
const LifecycleCase kCases[] = {
    {"CreateActive",
     [](Engine& engine, Journal& journal) {
       // On an active object created and enabled run inside AddComponent, while start waits for
       // the next frame.
       AddRecorder(engine.scene().CreateObject("a"), journal, "a");
       journal.Note("| added");
       Step(engine);
       journal.Note("| frame 1");
       Step(engine);
     },
     {"a:created", "a:enabled", "| added", "a:start", "a:update", "| frame 1", "a:update"}},

    {"CreateInactiveThenActivate",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       // Inactive before the recorder is added, so created is held back too and comes with the
       // first activation.
       object.SetActive(false);
       AddRecorder(object, journal, "a");
       Step(engine, 2);
       journal.Note("| two frames inactive");
       object.SetActive(true);
       journal.Note("| activated");
       Step(engine);
     },
     {"| two frames inactive", "a:created", "a:enabled", "| activated", "a:start", "a:update"}},

    {"TemplateMadeInactiveGetsNoCalls",
     [](Engine& engine, Journal& journal) {
       ObjectTemplate inactive("test/inactive", [&](GameObject& object) {
         AddRecorder(object, journal, "a");
         // The recorder is added while the object is still active, yet gets no call: hooks wait
         // until the builder is done, and by then the object is off.
         object.SetActive(false);
       });
       GameObject& object = engine.scene().Instantiate(inactive);
       Step(engine);
       journal.Note("| frame 1");
       object.SetActive(true);
     },
     {"| frame 1", "a:created", "a:enabled"}},

    {"ParentDeactivation",
     [](Engine& engine, Journal& journal) {
       GameObject& parent = engine.scene().CreateObject("parent");
       GameObject& child = engine.scene().CreateObject("child", &parent);
       GameObject& grandchild = engine.scene().CreateObject("grandchild", &child);
       AddRecorder(child, journal, "child");
       AddRecorder(grandchild, journal, "grandchild");
       Step(engine);
       journal.Note("| frame 1");
       // The children keep their own active flag and are disabled through the parent, outer before
       // inner. Switching the parent back on brings enabled but no second start.
       parent.SetActive(false);
       journal.Note("| parent off");
       Step(engine);
       journal.Note("| frame 2");
       parent.SetActive(true);
       journal.Note("| parent on");
       Step(engine);
     },
     {"child:created", "child:enabled", "grandchild:created", "grandchild:enabled", "child:start",
      "grandchild:start", "child:update", "grandchild:update", "| frame 1", "child:disabled",
      "grandchild:disabled", "| parent off", "| frame 2", "child:enabled", "grandchild:enabled",
      "| parent on", "child:update", "grandchild:update"}},

    {"InactiveChildStaysQuietWhenParentToggles",
     [](Engine& engine, Journal& journal) {
       GameObject& parent = engine.scene().CreateObject("parent");
       GameObject& child = engine.scene().CreateObject("child", &parent);
       // Off by its own flag, so the parent's toggling does not reach it, not even with created.
       child.SetActive(false);
       AddRecorder(child, journal, "child");
       parent.SetActive(false);
       parent.SetActive(true);
       journal.Note("| parent toggled");
       child.SetActive(true);
     },
     {"| parent toggled", "child:created", "child:enabled"}},

    {"ComponentToggle",
     [](Engine& engine, Journal& journal) {
       Recorder& a = AddRecorder(engine.scene().CreateObject("a"), journal, "a");
       Step(engine);
       journal.Note("| frame 1");
       a.SetEnabled(false);
       // Repeated on purpose: setting the same state again must not call disabled twice.
       a.SetEnabled(false);
       journal.Note("| off");
       Step(engine);
       journal.Note("| frame 2");
       a.SetEnabled(true);
       journal.Note("| on");
       Step(engine);
     },
     {"a:created", "a:enabled", "a:start", "a:update", "| frame 1", "a:disabled", "| off",
      "| frame 2", "a:enabled", "| on", "a:update"}},

    {"SwitchedOffBeforeFirstActivationStartsWhenSwitchedOn",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       object.SetActive(false);
       Recorder& a = AddRecorder(object, journal, "a");
       // Created depends on the object alone, so it still comes with the activation; enabled and
       // start wait for the component's own switch.
       a.SetEnabled(false);
       object.SetActive(true);
       Step(engine);
       journal.Note("| frame 1");
       a.SetEnabled(true);
       Step(engine);
     },
     {"a:created", "| frame 1", "a:enabled", "a:start", "a:update"}},

    {"DestroyDuringUpdate",
     [](Engine& engine, Journal& journal) {
       Recorder& a = AddRecorder(engine.scene().CreateObject("a"), journal, "a");
       a.onUpdate = [&](Recorder& self) {
         // The object lives on until the updates are over: disabled and destroyed come after this
         // update but within the same frame. The third step then adds nothing.
         if (engine.time().frameCount == 2) self.scene().Destroy(self.gameObject());
       };
       Step(engine);
       journal.Note("| frame 1");
       Step(engine);
       journal.Note("| frame 2");
       Step(engine);
     },
     {"a:created", "a:enabled", "a:start", "a:update", "| frame 1", "a:update", "a:disabled",
      "a:destroyed", "| frame 2"}},

    {"DestroyInactiveObjectSkipsDisabled",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       AddRecorder(object, journal, "a");
       // The one disabled line comes from here. Destruction finds the object already off and calls
       // destroyed alone.
       object.SetActive(false);
       engine.scene().Destroy(object);
       Step(engine);
     },
     {"a:created", "a:enabled", "a:disabled", "a:destroyed"}},

    {"DeactivatedWhileWaitingForDestructionIsDisabledOnce",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       AddRecorder(object, journal, "a");
       engine.scene().Destroy(object);
       // Destroy has only marked the object, so it can still be switched off; the frame that
       // removes it must not disable it again.
       object.SetActive(false);
       journal.Note("| off");
       Step(engine);
     },
     {"a:created", "a:enabled", "a:disabled", "| off", "a:destroyed"}},

    {"DestroyOneComponent",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       Recorder& a = AddRecorder(object, journal, "a");
       AddRecorder(object, journal, "b");
       Step(engine);
       journal.Note("| frame 1");
       // The marked component misses the update of the coming frame, and its last hooks follow
       // after b's update. The object and b stay.
       engine.scene().Destroy(a);
       Step(engine);
     },
     {"a:created", "a:enabled", "b:created", "b:enabled", "a:start", "b:start", "a:update",
      "b:update", "| frame 1", "b:update", "a:disabled", "a:destroyed"}},

    {"CreateDuringUpdateStartsNextFrame",
     [](Engine& engine, Journal& journal) {
       Recorder& a = AddRecorder(engine.scene().CreateObject("a"), journal, "a");
       a.onUpdate = [&](Recorder&) {
         // Limits this to one new object. It is created and enabled at once but gets no start or
         // update in the running frame; in the next one its start comes before all updates.
         if (engine.time().frameCount == 1) {
           AddRecorder(engine.scene().CreateObject("b"), journal, "b");
         }
       };
       Step(engine);
       journal.Note("| frame 1");
       Step(engine);
     },
     {"a:created", "a:enabled", "a:start", "a:update", "b:created", "b:enabled", "| frame 1",
      "b:start", "a:update", "b:update"}},

    {"TemplatePrepareRunsBeforeCreated",
     [](Engine& engine, Journal& journal) {
       ObjectTemplate brick("test/brick", [&](GameObject& object) {
         AddRecorder(object, journal, "brick");
         journal.Note("| built");
       });
       // Prepare runs between the builder and created, so values set here are in place for the
       // first hook.
       GameObject& made = engine.scene().Instantiate(brick, nullptr, [&](GameObject& object) {
         object.GetComponent<Recorder>()->preparedValue = 7;
         journal.Note("| prepared");
       });
       // Setting this after Instantiate is early enough, because start waits for the frame.
       made.GetComponent<Recorder>()->onStart = [&](Recorder& self) {
         self.Note("value " + std::to_string(self.preparedValue));
       };
       journal.Note("| returned");
       Step(engine);
     },
     {"| built", "| prepared", "brick:created", "brick:enabled", "| returned", "brick:start",
      "brick:value 7", "brick:update"}},

    {"NestedInstantiationInsideTemplateBuilder",
     [](Engine& engine, Journal& journal) {
       // Captured by reference and read when the inner builder runs, so changing it between the
       // calls gives each copy its own name.
       std::string label;
       ObjectTemplate inner("test/inner",
                            [&](GameObject& object) { AddRecorder(object, journal, label); });
       ObjectTemplate outer("test/outer", [&](GameObject& object) {
         AddRecorder(object, journal, "outer");
         label = "child";
         engine.scene().Instantiate(inner, &object);
         // A separate top-level object made while the outer one is still being built.
         label = "loose";
         // This call returns with the hooks still pending. They are held for everything made until
         // the outermost Instantiate is finished, then run in order of creation.
         engine.scene().Instantiate(inner);
         journal.Note("| outer built");
       });
       engine.scene().Instantiate(outer, nullptr,
                                  [&](GameObject&) { journal.Note("| outer prepared"); });
       journal.Note("| returned");
     },
     {"| outer built", "| outer prepared", "outer:created", "outer:enabled", "child:created",
      "child:enabled", "loose:created", "loose:enabled", "| returned"}},

    {"TopLevelObjectMadeInPrepareComesAlive",
     [](Engine& engine, Journal& journal) {
       ObjectTemplate plain("test/plain", [](GameObject&) {});
       engine.scene().Instantiate(plain, nullptr, [&](GameObject&) {
         // Not part of the template's object, but made during its Instantiate, so its hooks wait
         // for the end of the prepare step as well.
         AddRecorder(engine.scene().CreateObject("extra"), journal, "extra");
         journal.Note("| prepared");
       });
       journal.Note("| returned");
     },
     {"| prepared", "extra:created", "extra:enabled", "| returned"}},

    {"ChildMadeInCreatedIsEnabledOnce",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("parent");
       object.SetActive(false);
       Recorder& parent = AddRecorder(object, journal, "parent");
       parent.onCreated = [&](Recorder& self) {
         // The child is made in the middle of its parent's activation and comes fully alive at
         // once, before the parent is enabled. The rest of the activation must not enable it a
         // second time.
         AddRecorder(engine.scene().CreateObject("child", &self.gameObject()), journal, "child");
       };
       object.SetActive(true);
     },
     {"parent:created", "child:created", "child:enabled", "parent:enabled"}},

    {"ComponentAddedInEnabledIsEnabledOnce",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       object.SetActive(false);
       Recorder& a = AddRecorder(object, journal, "a");
       a.onEnabled = [&](Recorder& self) {
         // Adds b only while the last recorder is not yet a b, so a repeated call would not pile
         // up components. The activation still under way must not enable the new one again.
         if (!self.gameObject().GetComponents<Recorder>().back()->label().starts_with("b")) {
           AddRecorder(self.gameObject(), journal, "b");
         }
       };
       object.SetActive(true);
     },
     {"a:created", "a:enabled", "b:created", "b:enabled"}},

    {"ReactivatedFromDisabledHook",
     [](Engine& engine, Journal& journal) {
       GameObject& object = engine.scene().CreateObject("a");
       Recorder& a = AddRecorder(object, journal, "a");
       AddRecorder(object, journal, "b");
       a.onDisabled = [&](Recorder& self) {
         self.onDisabled = nullptr;
         self.gameObject().SetActive(true);
       };
       journal.Note("| made");
       // The hook of a switches the object back on before b has been told anything, so b sees
       // neither disabled nor enabled.
       object.SetActive(false);
       journal.Note("| switched off and back on");
       Step(engine);
     },
     {"a:created", "a:enabled", "b:created", "b:enabled", "| made", "a:disabled", "a:enabled",
      "| switched off and back on", "a:start", "b:start", "a:update", "b:update"}},

    {"SceneBuildSetsReferencesBeforeCreated",
     [](Engine& engine, Journal& journal) {
       engine.resources().RegisterScene("Test", [&](Scene& scene) {
         Recorder& a = AddRecorder(scene.CreateObject("a"), journal, "a");
         GameObject& b = scene.CreateObject("b");
         AddRecorder(b, journal, "b");
         // Set after the component was added, which works because hooks wait until the whole scene
         // is built. For the same reason a can already use b, whose own created comes later.
         a.onCreated = [&b](Recorder& self) { self.Note("sees " + b.name()); };
         journal.Note("| built");
       });
       engine.LoadSceneNow("Test");
     },
     {"| built", "a:created", "a:sees b", "a:enabled", "b:created", "b:enabled"}},
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInOrder) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  engine.log().SetEcho(false);
  GetParam().run(engine, journal);
  // Taken while the engine is alive, so the lines of its teardown are not part of any scenario.
  EXPECT_EQ(journal.Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) {
                           // Becomes part of the test's name, so it must be unique and consist of
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(LifecycleTeardown, EngineEndDisablesAndDestroysEverything) {
  Journal journal;
  {
    Engine engine;
    AddRecorder(engine.scene().CreateObject("a"), journal, "a");
    Recorder& b = AddRecorder(engine.scene().CreateObject("b"), journal, "b");
    // A teardown hook may still look at the current scene.
    b.onDestroyed = [&engine](Recorder& self) {
      // The scene can still be asked at this point, but it no longer finds the object that is
      // being destroyed.
      self.Note(engine.scene().Find("b") ? "still found" : "gone");
    };
    // Throws away the lines of creation, so that only the teardown is compared. No frame has run,
    // which shows that disabled and destroyed do not depend on start.
    journal.Take();
  }
  EXPECT_EQ(journal.Take(),
            (Lines{"a:disabled", "a:destroyed", "b:disabled", "b:destroyed", "b:gone"}));
}

}  // namespace
}  // namespace engine::testing
