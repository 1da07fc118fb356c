#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/test_recorder.hpp"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Has no hooks of its own, so only the deferred work it owns shows up in the journal.
class Owner : public Component {};

class Deferred : public ::testing::Test {
 protected:
  Deferred() { engine.log().SetEcho(false); }

  Owner& MakeOwner(const std::string& name = "owner") {
    return engine.scene().CreateObject(name).AddComponent<Owner>();
  }
  /// A routine that waits once for `wait` and then notes the frame it resumed in.
  RoutineStep WaitOnce(Wait wait, const std::string& label) {
    // The flag lives in the lambda and outlasts a single call, hence mutable: the first call
    // returns the wait, the second writes the note and finishes.
    return [this, wait, label, waited = false]() mutable {
      if (waited) {
        journal.Note(label + " " + std::to_string(engine.time().frameCount));
        return Wait::Done();
      }
      waited = true;
      return wait;
    };
  }

  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
};

// One row of the table: a wait started under a given time scale, and the frame in which it has to
// end.
struct WaitCase {
  const char* name;
  float timeScale;
  Wait wait;
  /// The frame (at 60 frames per second, started before frame 1) in which the wait ends; 0 for
  /// never within the 1500 frames tried.
  std::int64_t endsInFrame;
};

// GoogleTest finds this function by its name and signature and uses it to print the parameter, so
// a failure shows the case name.
void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << c.name;
}

// A frame adds timeScale / 60 seconds of game time. At scale 0.05 one second takes 60 / 0.05 =
// 1200 frames; at scale 5 three seconds take 180 / 5 = 36. Real waits ignore the scale, and a zero
// game wait ends in frame 1 even when paused.
const WaitCase kWaits[] = {
    {"GameSecondScale1", 1, Wait::GameSeconds(1), 60},
    {"GameTenthScale1", 1, Wait::GameSeconds(0.1), 6},
    {"GameSecondSlowMotion", 0.05f, Wait::GameSeconds(1), 1200},
    {"GameTenthSlowMotion", 0.05f, Wait::GameSeconds(0.1), 120},
    {"GameSecondFastForward", 5, Wait::GameSeconds(1), 12},
    {"GameThreeSecondsFastForward", 5, Wait::GameSeconds(3), 36},
    {"GameSecondPaused", 0, Wait::GameSeconds(1), 0},
    {"GameZeroPaused", 0, Wait::GameSeconds(0), 1},
    {"RealSecondPaused", 0, Wait::RealSeconds(1), 60},
    {"RealSecondSlowMotion", 0.05f, Wait::RealSeconds(1), 60},
    {"RealHalfSecondFastForward", 5, Wait::RealSeconds(0.5), 30},
    {"RealZero", 1, Wait::RealSeconds(0), 1},
    {"NextFramePaused", 0, Wait::NextFrame(), 1},
    {"EndOfFramePaused", 0, Wait::EndOfFrame(), 1},
};

class RoutineWaits : public Deferred, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EndInTheExpectedFrame) {
  engine.time().timeScale = GetParam().timeScale;
  MakeOwner().StartRoutine(WaitOnce(GetParam().wait, "routine"));
  // The same wait as a delayed self-call or an asynchronous wait ends in the same frame.
  if (GetParam().wait.kind == Wait::Kind::kGameSeconds) {
    MakeOwner().Invoke("Call", GetParam().wait.seconds, [this] {
      journal.Note("call " + std::to_string(engine.time().frameCount));
    });
  }
  if (GetParam().wait.kind == Wait::Kind::kRealSeconds) {
    // WaitAsync takes whole milliseconds, so half a second becomes 500.
    MakeOwner().WaitAsync(int(GetParam().wait.seconds * 1000), [this] {
      journal.Note("async " + std::to_string(engine.time().frameCount));
    });
  }
  // Stops after the first frame that writes anything. That frame is run to its end, so work due in
  // it is included, while work that came a frame late would be missing from the lines and fail the
  // comparison.
  for (int frame = 0; frame < 1500 && journal.lines.empty(); ++frame) Step(engine);
  Lines lines = journal.Take();
  if (GetParam().endsInFrame == 0) {
    EXPECT_TRUE(lines.empty());
    return;
  }
  std::string frame = std::to_string(GetParam().endsInFrame);
  // The routine was started first, so its line comes first within the shared frame.
  Lines expected{"routine " + frame};
  if (GetParam().wait.kind == Wait::Kind::kGameSeconds) expected.push_back("call " + frame);
  if (GetParam().wait.kind == Wait::Kind::kRealSeconds) expected.push_back("async " + frame);
  EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaits, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(Deferred, WaitStartedInAFrameEndsInALaterFrame) {
  Recorder& recorder = engine.scene().CreateObject("a").AddComponent<Recorder>(journal, "a");
  recorder.onUpdate = [&](Recorder& self) {
    // Starts the waits once, from inside a running frame, unlike the table above, whose waits
    // begin before frame 1.
    if (engine.time().frameCount != 1) return;
    self.StartRoutine(WaitOnce(Wait::GameSeconds(0), "game zero"));
    self.StartRoutine(WaitOnce(Wait::NextFrame(), "next frame"));
    // This is the one wait that can still end in frame 1, because the end of that frame lies
    // ahead. The others, even with zero length, resume in frame 2 after the update.
    self.StartRoutine(WaitOnce(Wait::EndOfFrame(), "end of frame"));
    self.Invoke("Now", 0,
                [this] { journal.Note("call " + std::to_string(engine.time().frameCount)); });
    self.WaitAsync(0,
                   [this] { journal.Note("async " + std::to_string(engine.time().frameCount)); });
  };
  Step(engine, 3);
  EXPECT_EQ(journal.Take(),
            (Lines{"a:created", "a:enabled", "a:start", "a:update", "end of frame 1", "a:update",
                   "game zero 2", "next frame 2", "call 2", "async 2", "a:update"}));
}

TEST_F(Deferred, WorkDueInOneFrameRunsInTheOrderItStarted) {
  // Made in the reverse of the order they start waiting, so the component order cannot decide.
  Owner& third = MakeOwner("third");
  Owner& second = MakeOwner("second");
  Owner& first = MakeOwner("first");
  // At scale 1, half a second of game time and 500 real milliseconds both end in frame 30. The
  // three kinds of work must then share one order, that of their starting, across owners.
  first.Invoke("A", 0.5, [this] { journal.Note("first call"); });
  second.StartRoutine(WaitOnce(Wait::GameSeconds(0.5), "second routine"));
  third.WaitAsync(500, [this] { journal.Note("third async"); });
  first.Invoke("B", 0.5, [this] { journal.Note("first call again"); });
  second.StartRoutine(WaitOnce(Wait::NextFrame(), "second next"));
  Step(engine, 30);
  EXPECT_EQ(journal.Take(), (Lines{"second next 1", "first call", "second routine 30",
                                   "third async", "first call again"}));
}

TEST_F(Deferred, DelayedSelfCallsAreDroppedWithTheirObjectAndCancelledByName) {
  Owner& kept = MakeOwner("kept");
  Owner& doomed = MakeOwner("doomed");
  Owner& dueNow = MakeOwner("due now");
  kept.Invoke("Boom", 0.5, [this] { journal.Note("kept Boom"); });
  kept.Invoke("Fizz", 0.5, [this] { journal.Note("kept Fizz"); });
  // A second call under the same name but due later, in frame 36; cancelling by name must drop
  // both.
  kept.Invoke("Fizz", 0.6, [this] { journal.Note("kept second Fizz"); });
  doomed.Invoke("Boom", 0.5, [this] { journal.Note("doomed Boom"); });
  dueNow.Invoke("Boom", 1.0 / 60, [this] { journal.Note("due now Boom"); });
  EXPECT_TRUE(kept.IsInvoking("Fizz"));
  kept.CancelInvoke("Fizz");
  EXPECT_FALSE(kept.IsInvoking("Fizz"));
  EXPECT_TRUE(kept.IsInvoking("Boom"));
  EXPECT_FALSE(doomed.IsInvoking("Fizz"));

  // Removed in the frame its call comes due, before the call would run.
  engine.scene().Destroy(dueNow.gameObject());
  Step(engine, 10);
  // Ten frames have passed, so the call due in frame 30 is still waiting when its object goes.
  engine.scene().Destroy(doomed.gameObject());
  // Brings the total to 60 frames, well past the latest delay of 0.6 seconds, so a call that was
  // wrongly kept would have shown.
  Step(engine, 50);
  EXPECT_EQ(journal.Take(), (Lines{"kept Boom"}));
  EXPECT_FALSE(kept.IsInvoking("Boom"));
  EXPECT_EQ(engine.scheduler().PendingCount(), 0u);
}

TEST_F(Deferred, AsyncWaitDoesNothingOnceItsObjectIsGone) {
  // Asynchronous waits run on real time, so the one on kept must end although the game is paused.
  engine.time().timeScale = 0;
  Owner& kept = MakeOwner("kept");
  Owner& gone = MakeOwner("gone");
  Owner& dying = MakeOwner("dying");
  kept.WaitAsync(100, [this] { journal.Note("kept"); });
  gone.WaitAsync(100, [this] { journal.Note("gone"); });
  // One frame is about 16.7 milliseconds, so this wait is still open after frame 1 and comes due
  // in frame 2, the very frame at whose end its object is removed.
  dying.WaitAsync(20, [this] { journal.Note("dying"); });
  engine.scene().Destroy(gone.gameObject());
  Step(engine);
  // Waiting for removal at the end of this frame counts as gone.
  engine.scene().Destroy(dying.gameObject());
  Step(engine, 10);
  EXPECT_EQ(journal.Take(), (Lines{"kept"}));
}

TEST_F(Deferred, RoutinesStopOnDeactivationAndStayStopped) {
  GameObject& parent = engine.scene().CreateObject("parent");
  Owner& owner = engine.scene().CreateObject("child", &parent).AddComponent<Owner>();
  int steps = 0;
  owner.StartRoutine([&] {
    ++steps;
    return Wait::NextFrame();
  });
  // Due in frame 6. The object is inactive during frames 3 to 5 and active again before the call's
  // turn.
  owner.Invoke("Later", 0.1, [this] { journal.Note("call survives deactivation"); });
  Step(engine, 2);
  // One step ran inside StartRoutine and one in each of the two frames: 1 + 2 = 3.
  EXPECT_EQ(steps, 3);
  parent.SetActive(false);
  Step(engine, 3);
  parent.SetActive(true);
  Step(engine, 10);
  // Reactivating the parent does not bring the routine back, so the count stands still for ten
  // more frames.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(journal.Take(), (Lines{"call survives deactivation"}));
}

TEST_F(Deferred, RoutineThatDeactivatesItsObjectInItsFirstStepStops) {
  Owner& owner = MakeOwner();
  int steps = 0;
  owner.StartRoutine([&] {
    ++steps;
    // This happens inside StartRoutine, before the routine has returned its first wait; that wait
    // must not be kept.
    owner.gameObject().SetActive(false);
    return Wait::NextFrame();
  });
  // If the routine had only been paused, switching the object on again would let it take more
  // steps.
  owner.gameObject().SetActive(true);
  Step(engine, 3);
  EXPECT_EQ(steps, 1);
}

TEST_F(Deferred, StopRoutineByHandleFromAnotherRoutine) {
  Owner& owner = MakeOwner();
  // Declared before the killer, whose lambda refers to it, and filled in only once the victim is
  // started below.
  RoutineHandle victim;
  int victimSteps = 0;
  owner.StartRoutine(WaitOnce(Wait::GameSeconds(0.5), "marker"));
  RoutineHandle killer = owner.StartRoutine([&, waited = false]() mutable {
    if (waited) {
      owner.StopRoutine(victim);
      journal.Note("stopped");
      return Wait::Done();
    }
    waited = true;
    return Wait::GameSeconds(0.5);
  });
  victim = owner.StartRoutine([&] {
    ++victimSteps;
    // The first wait puts the victim in frame 30 with the marker and the killer. Had it survived,
    // it would have stepped in every later frame up to 40, making a failure plain.
    return victimSteps == 1 ? Wait::GameSeconds(0.5) : Wait::NextFrame();
  });
  EXPECT_TRUE(killer);
  EXPECT_NE(killer, victim);
  Step(engine, 40);
  // The victim was due in the same frame as the killer, after it.
  EXPECT_EQ(victimSteps, 1);
  EXPECT_EQ(journal.Take(), (Lines{"marker 30", "stopped"}));
  EXPECT_EQ(engine.scheduler().PendingCount(), 0u);
}

TEST_F(Deferred, RoutineStopsItselfOrWithItsOwner) {
  Owner& owner = MakeOwner("owner");
  int selfSteps = 0;
  RoutineHandle self;
  // The first step runs before StartRoutine returns, while the handle is still empty. The routine
  // uses the handle only in its third step, when it has been assigned.
  self = owner.StartRoutine([&] {
    if (++selfSteps == 3) owner.StopRoutine(self);
    // In the third step this wait is returned after the routine was stopped, and must not start it
    // again.
    return Wait::NextFrame();
  });
  Owner& doomed = MakeOwner("doomed");
  int doomedSteps = 0;
  doomed.StartRoutine([&] {
    // Destroys its own object in its second step; it runs no further.
    if (++doomedSteps == 2) doomed.scene().Destroy(doomed.gameObject());
    return Wait::NextFrame();
  });
  Step(engine, 6);
  EXPECT_EQ(selfSteps, 3);
  EXPECT_EQ(doomedSteps, 2);
  EXPECT_EQ(engine.scheduler().PendingCount(), 0u);
}

TEST_F(Deferred, DestroyingOneComponentStopsOnlyItsWork) {
  GameObject& object = engine.scene().CreateObject("object");
  Owner& doomed = object.AddComponent<Owner>();
  Owner& kept = object.AddComponent<Owner>();
  int doomedSteps = 0;
  int keptSteps = 0;
  doomed.StartRoutine([&] {
    ++doomedSteps;
    return Wait::NextFrame();
  });
  kept.StartRoutine([&] {
    ++keptSteps;
    return Wait::NextFrame();
  });
  doomed.Invoke("Boom", 0.1, [this] { journal.Note("doomed Boom"); });
  // Destroys just the component; the object and its other Owner live on.
  engine.scene().Destroy(doomed);
  Step(engine, 10);
  // The single step is the one inside StartRoutine, as the component was destroyed before any
  // frame ran.
  EXPECT_EQ(doomedSteps, 1);
  // One step at the start and one in each of ten frames: 1 + 10 = 11.
  EXPECT_EQ(keptSteps, 11);
  EXPECT_TRUE(journal.Take().empty());
}

// Notes where the end-of-frame work falls among the parts of a frame.
class FramePartsSystem : public EngineSystem {
 public:
  explicit FramePartsSystem(Journal& journal) : journal_(journal) {}
  void BeginFrame(Engine&) override { journal_.Note("begin"); }
  void LateUpdate(Engine&) override { journal_.Note("late"); }
  void Render(Engine&) override { journal_.Note("render"); }

 private:
  // Not owned: the journal has to outlive the engine that holds this system.
  Journal& journal_;
};

TEST_F(Deferred, EndOfFrameWaitRunsAfterRenderingAndBeforeRemoval) {
  engine.AddSystem(std::make_unique<FramePartsSystem>(journal));
  Recorder& recorder = engine.scene().CreateObject("a").AddComponent<Recorder>(journal, "a");
  recorder.onUpdate = [&](Recorder& self) {
    if (engine.time().frameCount != 1) return;
    self.StartRoutine([&, count = 0]() mutable {
      // The count goes up with each call. The first call starts the wait, the second notes frame 1
      // and waits again, the third notes frame 2 and destroys the object.
      if (count++ == 0) return Wait::EndOfFrame();
      journal.Note("end of frame " + std::to_string(engine.time().frameCount));
      // A wait begun during end-of-frame work runs in the next frame's end, not again in the same
      // one.
      if (count == 2) return Wait::EndOfFrame();
      self.scene().Destroy(self.gameObject());
      return Wait::Done();
    });
  };
  journal.Take();
  Step(engine, 3);
  // The object leaves in the same frame that destroyed it, right after the end-of-frame work, so
  // frame 3 has only the system's lines.
  EXPECT_EQ(journal.Take(),
            (Lines{"begin", "a:start", "a:update", "late", "render", "end of frame 1", "begin",
                   "a:update", "late", "render", "end of frame 2", "a:disabled", "a:destroyed",
                   "begin", "late", "render"}));
}

TEST_F(Deferred, PostedWorkRunsFirstInTheNextFrame) {
  engine.AddSystem(std::make_unique<FramePartsSystem>(journal));
  engine.scheduler().Post([this] {
    journal.Note("posted " + std::to_string(engine.time().frameCount));
    // Work posted by posted work waits for the following frame, so a function that keeps posting
    // itself cannot hold up a frame forever.
    engine.scheduler().Post(
        [this] { journal.Note("posted again " + std::to_string(engine.time().frameCount)); });
  });
  Step(engine, 3);
  EXPECT_EQ(journal.Take(), (Lines{"posted 1", "begin", "late", "render", "posted again 2", "begin",
                                   "late", "render", "begin", "late", "render"}));
}

TEST(EngineSystems, SystemsMayBeAddedWhileTheyTakeTheirTurn) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  struct Adder : EngineSystem {
    explicit Adder(Journal& journal) : journal(journal) {}
    void BeginFrame(Engine& engine) override {
      // Enough new systems to make the list grow while it is being walked.
      if (engine.time().frameCount == 1) {
        // The new systems miss the begin part of frame 1 but take part in its late and render
        // parts.
        for (int i = 0; i < 20; ++i) engine.AddSystem(std::make_unique<FramePartsSystem>(journal));
      }
    }
    Journal& journal;
  };
  engine.AddSystem(std::make_unique<Adder>(journal));
  // Comes after the adder, so its begin turn in frame 1 is reached only once the list has grown.
  engine.AddSystem(std::make_unique<FramePartsSystem>(journal));
  Step(engine, 2);
  // The first two take every turn; the new ones join from the turn after the one they were
  // added in.
  EXPECT_EQ(journal.lines.size(), 3u * 2 + 20u * 2 + 20u * 3);
}

TEST(EngineTime, GameTimeIsRealTimeScaledAndStallsAreCut) {
  Engine engine;
  engine.time().timeScale = 2;
  engine.Frame(0.25);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.5f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.25f);
  engine.Frame(2.0);
  // The frame is cut to the maximum before the scale is applied, which gives twice the limit. Real
  // time is not cut: 0.25 + 2.0 = 2.25.
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 2 * Time::kMaximumDeltaTime);
  EXPECT_DOUBLE_EQ(engine.time().realtime, 2.25);
  double gameTime = engine.time().time;
  // A negative scale counts as paused; a negative frame as an empty one.
  engine.time().timeScale = -1;
  engine.Frame(0.1);
  EXPECT_EQ(engine.time().deltaTime, 0);
  EXPECT_EQ(engine.time().time, gameTime);
  engine.Frame(-1);
  // The paused frame still adds its 0.1 real seconds and the negative one adds nothing: 2.25 + 0.1
  // = 2.35.
  EXPECT_DOUBLE_EQ(engine.time().realtime, 2.35);
  // Paused and empty frames are counted like others.
  EXPECT_EQ(engine.time().frameCount, 4);
}

}  // namespace
}  // namespace engine::testing
