#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qf {
namespace {

// Records what happens to it, in order.
class Recorder : public Behaviour {
public:
    // Null means the calls are dropped, so a recorder can serve as a mere owner of routines.
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) {
        if (log != nullptr) {
            log->push_back(what);
        }
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFixedTick() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the world, whose teardown still reports to it
    World world;
    // Each step is a frame of 0.01 s, so RunFor(0.5) is about fifty frames. Declared after the
    // world because it is built from it.
    HeadlessFrontEnd frontEnd{world, 0.01f};

    // The parameter hides the fixture's log: without an argument the recorder writes nowhere, even
    // though the fixture has a log.
    Recorder* MakeRecorder(std::vector<std::string>* log = nullptr) {
        // In a batch, like scene data: settings first, then the created and enabled calls.
        world.BeginBatch();
        SceneObject* object = world.CreateObject("holder");
        auto* recorder = object->AddComponent<Recorder>();
        recorder->log = log;
        // The created and enabled calls come here, after the log is set; without the batch they
        // would come inside AddComponent, while it is still null.
        world.EndBatch();
        return recorder;
    }
};

// Counts after the wait, so starting the routine adds nothing and each stepped frame adds one. It
// never ends by itself; only a stop or the loss of its owner ends it.
Routine CountFrames(int& count) {
    for (;;) {
        co_await NextFrame();
        ++count;
    }
}

Routine WaitThenMark(double seconds, bool& done) {
    co_await WaitSeconds(seconds);
    done = true;
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Recorder* owner = MakeRecorder();
    bool gameDone = false;
    bool realDone = false;
    owner->StartRoutine(WaitThenMark(0.5, gameDone));
    // The lambda captures nothing and gets the flag as a parameter: parameters are kept in the
    // coroutine's own frame, whereas captures would go with the temporary lambda at the end of
    // this statement.
    owner->StartRoutine([](bool& flag) -> Routine {
        co_await WaitRealSeconds(0.5);
        flag = true;
    }(realDone));
    world.SetTimeScale(0.0f);
    frontEnd.RunFor(2.0);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    EXPECT_DOUBLE_EQ(world.Clock().gameTime, 0.0);
    world.SetTimeScale(1.0f);
    // Nothing was counted towards the game-time wait during the frozen 2 s, so it still needs its
    // whole 0.5 s: 0.49 s falls short and 0.51 s is enough.
    frontEnd.RunFor(0.49);
    EXPECT_FALSE(gameDone);
    frontEnd.RunFor(0.02);
    EXPECT_TRUE(gameDone);
}

TEST_F(RoutineTest, FixedTicksFreezeAtTimeScaleZero) {
    MakeRecorder(&log);
    world.SetTimeScale(0.0f);
    frontEnd.Step(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame"), 10);
}

TEST_F(RoutineTest, LifecycleOrderWithinAFrame) {
    // Equal to the frame step, so that one frame holds exactly one fixed tick.
    world.SetFixedDeltaTime(0.01f);
    MakeRecorder(&log);
    // Both are told within MakeRecorder, before any frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled"}));
    log.clear();
    frontEnd.Step();
    // First frame before the first fixed tick; fixed ticks before every-frame callbacks.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "fixed", "frame", "late"}));
}

// Creates a recorder during its own every-frame callback.
class Spawner : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void OnFrame() override {
        if (!spawned) {
            spawned = true;
            auto* child = GetWorld().CreateObject("spawned")->AddComponent<Recorder>();
            // Set once AddComponent has returned, outside any batch, so the child's created and
            // enabled calls have already passed unrecorded. The log therefore starts with its
            // first frame.
            child->log = log;
        }
    }
};

TEST_F(RoutineTest, ObjectsCreatedDuringAFrameGetTheirFirstFrameBeforeTheirFirstFixedTick) {
    world.SetFixedDeltaTime(0.01f);
    world.CreateObject("spawner")->AddComponent<Spawner>()->log = &log;
    frontEnd.Step();
    EXPECT_TRUE(log.empty()); // created during the frame: nothing more until the next one
    frontEnd.Step();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "first");
    EXPECT_EQ(log[1], "fixed");
}

TEST_F(RoutineTest, RoutineOfDestroyedObjectNeverResumesAndItsHandleReadsEmpty) {
    Recorder* owner = MakeRecorder();
    int frames = 0;
    owner->StartRoutine(CountFrames(frames));
    frontEnd.Step(3);
    EXPECT_EQ(frames, 3);
    // Taken before the destruction, as the raw owner pointer cannot tell afterwards whether its
    // object is gone.
    Ref<SceneObject> object(owner->Object());
    Ref<Recorder> component(owner);
    world.Destroy(object);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // The routine is off the active list as soon as Destroy returns, with no frame stepped in
    // between.
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    frontEnd.Step(5);
    EXPECT_EQ(frames, 3);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndActivationDoesNotRestartThem) {
    Recorder* owner = MakeRecorder();
    int frames = 0;
    owner->StartRoutine(CountFrames(frames));
    frontEnd.Step(2);
    owner->Object().SetActive(false);
    frontEnd.Step(2);
    owner->Object().SetActive(true);
    frontEnd.Step(2);
    // Only the two frames before the deactivation count; the two after reactivation would have
    // made it 4 had the routine been resumed or restarted.
    EXPECT_EQ(frames, 2);
}

// Each recorder notes its object's name with what it was told.
class NamedRecorder : public Recorder {
public:
    void OnEnabled() override { Note(Object().Name() + " enabled"); }
    void OnDisabled() override { Note(Object().Name() + " disabled"); }
    void OnCreated() override { Note(Object().Name() + " created"); }
};

TEST_F(RoutineTest, ToggledParentsTellTheirShownChildrenInTreeOrderAndLeaveHiddenOnesAlone) {
    SceneObject* root = world.CreateObject("root");
    SceneObject* shown = world.CreateObject("shown", root);
    SceneObject* below = world.CreateObject("below", shown);
    SceneObject* hidden = world.CreateObject("hidden", root);
    SceneObject* underHidden = world.CreateObject("underHidden", hidden);
    SceneObject* last = world.CreateObject("last", root);
    // Done before the recorders are added, so those on hidden and underHidden have not had their
    // created call yet when the toggling starts.
    hidden->SetActive(false);
    for (SceneObject* object : {shown, below, hidden, underHidden, last}) {
        object->AddComponent<NamedRecorder>()->log = &log;
    }
    log.clear();

    root->SetActive(false);
    root->SetActive(true);
    // The hidden branch is missing from both halves: hidden is switched off itself, so the root's
    // state makes no difference to it or to the object below it.
    EXPECT_EQ(log, (std::vector<std::string>{"shown disabled", "below disabled", "last disabled",
                                             "shown enabled", "below enabled", "last enabled"}));
    log.clear();
    // Shown under an inactive parent, a child is still off; it hears of it once the parent is on.
    root->SetActive(false);
    // Changes only its own state while the root is off, so nothing is told at this point.
    hidden->SetActive(true);
    root->SetActive(true);
    // The created call comes with the first activation, just before enabled, and each object gets
    // both before its child does. The hidden branch takes its place between below and last, as in
    // the tree.
    EXPECT_EQ(log,
              (std::vector<std::string>{"shown disabled", "below disabled", "last disabled", "shown enabled",
                                        "below enabled", "hidden created", "hidden enabled",
                                        "underHidden created", "underHidden enabled", "last enabled"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThoseOfThatName) {
    Recorder* owner = MakeRecorder();
    int a = 0;
    int b = 0;
    int c = 0;
    bool ended = false;
    owner->StartRoutine(CountFrames(a), "hint");
    // One that ends among the others: the stop drops its handle and keeps theirs.
    owner->StartRoutine(WaitThenMark(0.0, ended), "tick");
    // Shares its name with the first routine, so a single stop must reach both, across the ended
    // and the differently named ones.
    owner->StartRoutine(CountFrames(b), "hint");
    auto other = owner->StartRoutine(CountFrames(c), "tick");
    // All three counters reach 1 here, and the zero-second wait ends.
    frontEnd.Step();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(owner->IsRoutineRunning("hint"));
    owner->StopRoutine("hint");
    EXPECT_FALSE(owner->IsRoutineRunning("hint"));
    frontEnd.Step(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // One frame before the stop and two after it, while both "hint" counters stay at 1.
    EXPECT_EQ(c, 3);
    owner->StopRoutine(other);
    frontEnd.Step();
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(owner->IsRoutineRunning(other));
}

// Never waits, so it has already ended when StartRoutine returns.
Routine EndAtOnce() {
    co_return;
}

TEST_F(RoutineTest, ARoutineStartedWhereAnotherEndedAnswersToItsOwnNameOnly) {
    Recorder* owner = MakeRecorder();
    int unnamed = 0;
    int named = 0;
    // Each ended routine leaves its slot to the next one started.
    owner->StartRoutine(EndAtOnce(), "fall");
    owner->StartRoutine(CountFrames(unnamed));
    EXPECT_FALSE(owner->IsRoutineRunning("fall"));
    // No routine of this name is running, so the call must do nothing. Were the ended routine's
    // name still tied to the slot, it would stop the unnamed counter.
    owner->StopRoutine("fall");
    owner->StartRoutine(EndAtOnce(), "idle");
    owner->StartRoutine(CountFrames(named), "fall");
    EXPECT_TRUE(owner->IsRoutineRunning("fall"));
    EXPECT_FALSE(owner->IsRoutineRunning("idle"));
    frontEnd.Step();
    owner->StopRoutine("fall");
    frontEnd.Step(2);
    // Ran through all 1 + 2 frames untouched by either stop, while the named one stopped after its
    // first.
    EXPECT_EQ(unnamed, 3);
    EXPECT_EQ(named, 1);
}

// The numbers pushed here and in Parent give the expected order across both routines.
Routine Child(std::vector<int>& trace) {
    trace.push_back(2);
    co_await NextFrame();
    trace.push_back(3);
}

Routine Parent(std::vector<int>& trace) {
    trace.push_back(1);
    co_await Child(trace);
    trace.push_back(4);
    co_await NextFixedTick();
    trace.push_back(5);
    co_await EndOfFrame();
    trace.push_back(6);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    Recorder* owner = MakeRecorder();
    std::vector<int> trace;
    auto handle = owner->StartRoutine(Parent(trace));
    // Awaiting the child starts it at once: both bodies run within StartRoutine until the child's
    // first wait.
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    // Ten frames, enough to pass the child's frame, then a fixed tick, then the end of a frame.
    frontEnd.RunFor(0.1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(owner->IsRoutineRunning(handle));
}

Routine NoteEachFixedTick(std::vector<std::string>& log, std::string name) {
    for (;;) {
        co_await NextFixedTick();
        log.push_back(name);
    }
}

// Waits on for `ticks` steps, noting each.
struct Countdown {
    std::vector<std::string>* log;
    int ticks;
    static bool Step(Countdown& countdown) {
        countdown.log->push_back("step");
        return --countdown.ticks > 0;
    }
};

Routine StepThenTick(std::vector<std::string>& log, int ticks) {
    Countdown countdown{&log, ticks};
    co_await FixedTicksWhile<&Countdown::Step>(countdown);
    log.push_back("resumed");
    co_await NextFixedTick();
    log.push_back("b");
}

// A stepped wait is called where the routine's own resume would come, among the other fixed-tick
// waiters, and resumes the routine in that same place on the tick its step says so.
TEST_F(RoutineTest, ASteppedFixedTickWaitKeepsItsPlaceAndResumesWhenItsStepEnds) {
    world.SetFixedDeltaTime(0.01f);
    Recorder* owner = MakeRecorder();
    owner->StartRoutine(NoteEachFixedTick(log, "a"));
    auto stepped = owner->StartRoutine(StepThenTick(log, 3));
    owner->StartRoutine(NoteEachFixedTick(log, "c"));
    EXPECT_TRUE(log.empty()); // the first step comes with the next tick, not at the wait
    frontEnd.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "step", "c", "a", "step", "c", "a", "step", "resumed", "c",
                                             "a", "b", "c", "a", "c"}));
    EXPECT_FALSE(owner->IsRoutineRunning(stepped));
}

// The step's subject lives in the routine's frame: once the routine is stopped the step is never
// called again (the sanitizer build catches a call into the freed frame).
TEST_F(RoutineTest, ARoutineStoppedWhileSteppedIsNeverSteppedAgain) {
    world.SetFixedDeltaTime(0.01f);
    for (bool byDestroy : {false, true}) {
        log.clear();
        Recorder* owner = MakeRecorder();
        auto stepped = owner->StartRoutine(StepThenTick(log, 100));
        frontEnd.Step(2);
        if (byDestroy) {
            world.Destroy(&owner->Object());
        } else {
            owner->StopRoutine(stepped);
        }
        frontEnd.Step(3);
        EXPECT_EQ(log, (std::vector<std::string>{"step", "step"})) << (byDestroy ? "destroyed" : "stopped");
        EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    }
}

// Notes the address of the frame that awaits it, without suspending.
struct NoteFrame {
    void** frame;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(coro::coroutine_handle<> awaiting) noexcept {
        *frame = awaiting.address();
        return false;
    }
    void await_resume() const noexcept {}
};

Routine NoteFrameThenWait(void*& frame) {
    co_await NoteFrame{&frame};
    co_await NextFrame();
}

// Routines start and end many times a turn, so an ended one's frame serves the next of its size; one
// still waiting when its world resets is freed with it (the sanitizer build catches a leak or a
// second free).
TEST_F(RoutineTest, AnEndedRoutineLeavesItsFrameToTheNextAndAResetFreesAWaitingOne) {
    Recorder* owner = MakeRecorder();
    void* first = nullptr;
    owner->StartRoutine(NoteFrameThenWait(first));
    frontEnd.Step(2);
    ASSERT_EQ(world.Routines().ActiveCount(), 0u);
    void* second = nullptr;
    owner->StartRoutine(NoteFrameThenWait(second));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    ASSERT_EQ(world.Routines().ActiveCount(), 1u);

    world.Reset(1);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    int frames = 0;
    MakeRecorder()->StartRoutine(CountFrames(frames));
    frontEnd.Step(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectFinishesItsStepSafely) {
    Recorder* owner = MakeRecorder();
    bool after = false;
    bool resumedLater = false;
    World* w = &world;
    owner->StartRoutine([](World* w, SceneObject* self, bool& after, bool& resumedLater) -> Routine {
        co_await NextFrame();
        w->Destroy(self);
        after = true; // still running this step: memory lives until the safe point
        co_await NextFrame();
        resumedLater = true;
    }(w, &owner->Object(), after, resumedLater));
    // The first frame destroys the object and finishes the step; the other two would resume the
    // second wait if it were still alive.
    frontEnd.Step(3);
    EXPECT_TRUE(after);
    EXPECT_FALSE(resumedLater);
}

TEST_F(RoutineTest, UntilResumesWhenTheConditionHolds) {
    Recorder* owner = MakeRecorder();
    bool flag = false;
    bool done = false;
    owner->StartRoutine([](bool& flag, bool& done) -> Routine {
        co_await Until([&flag] { return flag; });
        done = true;
    }(flag, done));
    // The condition stays false through five frames, and one frame after it turns true is enough
    // to resume.
    frontEnd.Step(5);
    EXPECT_FALSE(done);
    flag = true;
    frontEnd.Step();
    EXPECT_TRUE(done);
}

// Conditions are kept apart from their waits: one may start routines that wait on conditions of
// their own while it is being asked, and a stopped routine's condition lets go of what it holds.
TEST_F(RoutineTest, UntilConditionsStartOtherWaitsAndAreReleasedWithTheirRoutine) {
    // Local to this test, it hides the behaviour of the same name above.
    struct Spawner {
        Recorder* owner = nullptr;
        int started = 0;
        int finished = 0;
    };
    Spawner spawner{MakeRecorder()};
    Recorder* owner = spawner.owner;
    auto child = [](Spawner* s) -> Routine {
        co_await Until([] { return true; });
        ++s->finished;
    };
    owner->StartRoutine([](Spawner* s, auto child) -> Routine {
        // A small condition, held inside its std::function: it reads its capture after every start.
        co_await Until([s, child] {
            // Each asking starts 64 routines and holds only once 128 have been started, so it is
            // asked exactly twice: false at 64, true at 128. Starting that many makes the store of
            // conditions grow while one of them is running.
            for (int i = 0; i < 64; ++i) {
                s->owner->StartRoutine(child(s));
                ++s->started;
            }
            return s->started >= 128;
        });
    }(&spawner, child));
    frontEnd.Step(4);
    EXPECT_EQ(spawner.started, 128);
    EXPECT_EQ(spawner.finished, 128);

    auto token = std::make_shared<int>(0);
    // Takes a pointer to the shared pointer, so that the parameter itself adds nothing to the use
    // count; only the condition's copy does.
    RoutineHandle held = owner->StartRoutine([](const std::shared_ptr<int>* source) -> Routine {
        // Kept as a named variable, the awaiter lives in the coroutine's frame for as long as the
        // routine does.
        ConditionAwaiter never = Until([token = *source] { return false; });
        co_await never;
    }(&token));
    frontEnd.Step();
    EXPECT_GT(token.use_count(), 1);
    owner->StopRoutine(held);
    frontEnd.Step();
    // Back to the test's own pointer alone, once a frame has passed after the stop.
    EXPECT_EQ(token.use_count(), 1);

    // A condition that stops its own routine holds, yet the routine never resumes.
    bool resumed = false;
    // Passed by address because the handle exists only when StartRoutine returns; the condition
    // reads it when it is asked.
    RoutineHandle self{};
    self = owner->StartRoutine([](Recorder* owner, RoutineHandle* self, bool* resumed) -> Routine {
        co_await Until([owner, self] {
            owner->StopRoutine(*self);
            return true;
        });
        *resumed = true;
    }(owner, &self, &resumed));
    frontEnd.Step(2);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(owner->IsRoutineRunning(self));
}

TEST_F(RoutineTest, RepeatingCallWaitsItsDelayThenKeepsItsInterval) {
    Recorder* owner = MakeRecorder();
    std::vector<double> at;
    owner->InvokeRepeating([&] { at.push_back(world.Clock().gameTime); }, 1.0, 0.5, "probe");
    frontEnd.RunFor(2.05);
    // 2.05 s has room for the calls at 1.0, 1.5 and 2.0 but not for one at 2.5. The tolerance is
    // slightly more than one frame of 0.01 s.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, 0.011);
    EXPECT_NEAR(at[1], 1.5, 0.011);
    EXPECT_NEAR(at[2], 2.0, 0.011);
    owner->StopRoutine("probe");
    frontEnd.RunFor(1.0);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(RoutineTest, InactiveBehaviourCannotStartRoutines) {
    Recorder* owner = MakeRecorder();
    owner->Object().SetActive(false);
    int frames = 0;
    // Starting on an inactive object still returns a handle, and it reads as not running.
    auto handle = owner->StartRoutine(CountFrames(frames));
    frontEnd.Step(3);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(owner->IsRoutineRunning(handle));
}

} // namespace
} // namespace qf
