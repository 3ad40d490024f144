/*
 * Checks coroutines that a component starts and the engine resumes. StartRoutine runs the body up
 * to its first wait, and later steps carry it on; the bodies write to a Trace, whose contents show
 * how far each one got. A routine belongs to its host, so deactivating or destroying the host's
 * object ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "tests/support/TestHarness.h"

using engine::GameObject;
using engine::Routine;
using testing_support::TestHarness;

namespace {

struct Trace {
    std::vector<std::string> steps;
};

Routine Frames(Trace* t) {
    t->steps.push_back("start");
    co_await engine::NextFrame{};
    t->steps.push_back("frame");
    co_await engine::EndOfFrame{};
    t->steps.push_back("end");
}

Routine Seconds(Trace* t, float s) {
    co_await engine::WaitForSeconds{s};
    t->steps.push_back("seconds");
}

Routine Inner(Trace* t) {
    t->steps.push_back("inner");
    co_await engine::NextFrame{};
    t->steps.push_back("inner done");
}

Routine Outer(Trace* t) {
    co_await Inner(t);
    t->steps.push_back("outer done");
}

// Waits first, so the exception is thrown while the engine resumes the routine in a frame and not
// inside StartRoutine.
Routine Failing() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine broke");
}

Routine Forever(Trace* t) {
    for (;;) {
        t->steps.push_back("tick");
        co_await engine::NextFrame{};
    }
}

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
  protected:
    TestHarness h;
    Trace trace;
    // Must stay below h: members are initialised in order of declaration, and the object needs a
    // running engine.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenResumesAfterUpdateAndAtEndOfFrame) {
    host->StartRoutine(Frames(&trace));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start"}));
    h.Step();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start", "frame", "end"}));
}

TEST_F(RoutineTest, WaitsForScaledAndRealSeconds) {
    host->StartRoutine(Seconds(&trace, 0.5f));
    // At 60 frames a second 0.5 s is 30 frames. Checking after 29 and again after 31 keeps
    // rounding of the summed time from deciding the result.
    h.Step(29);
    EXPECT_TRUE(trace.steps.empty());
    h.Step(2);
    EXPECT_EQ(trace.steps.size(), 1u);

    engine::Time::SetTimeScale(0.f);
    // Takes its data as a parameter, which the coroutine frame copies. A capture would live in the
    // lambda object and be gone if that ended before the routine did.
    auto realtime = [](Trace* t) -> Routine {
        co_await engine::WaitForSecondsRealtime{1.f};
        t->steps.push_back("real");
    };
    trace.steps.clear();
    host->StartRoutine(realtime(&trace));
    host->StartRoutine(Seconds(&trace, 0.1f));
    h.Step(61);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"real"})) << "scaled time stands still";
}

TEST_F(RoutineTest, WaitUntilTestsTheConditionOncePerFrame) {
    int polls = 0;
    bool flag = false;
    auto wait = [](Trace* t, int* polls, bool* flag) -> Routine {
        co_await engine::WaitUntil{[=] {
            ++*polls;
            return *flag;
        }};
        t->steps.push_back("went");
    };
    host->StartRoutine(wait(&trace, &polls, &flag));
    h.Step(3);
    // One poll for each step, so starting the routine adds none. The fourth poll finds the flag
    // set, and the step after that must not poll again.
    EXPECT_EQ(polls, 3);
    flag = true;
    h.Step();
    EXPECT_EQ(trace.steps.size(), 1u);
    h.Step();
    EXPECT_EQ(polls, 4);
}

TEST_F(RoutineTest, NestedRoutineCompletesBeforeItsCaller) {
    host->StartRoutine(Outer(&trace));
    h.Step();
    // A single step finishes both: the caller goes on in the same frame in which the inner routine
    // ends.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, StopByHandleDeactivationAndDestructionEndRoutines) {
    auto handle = host->StartRoutine(Forever(&trace));
    h.Step(2);
    host->StopRoutine(handle);
    h.Step(2);
    // One tick at the start and one for each of the two steps make 3; the steps after the stop add
    // nothing.
    EXPECT_EQ(trace.steps.size(), 3u);

    host->StartRoutine(Forever(&trace));
    host->gameObject().SetActive(false);
    h.Step(2);
    // The second routine adds its first tick inside StartRoutine, making 4, and is ended by the
    // deactivation before a frame can resume it.
    EXPECT_EQ(trace.steps.size(), 4u);
    EXPECT_EQ(h.engine().routines().Count(), 0u);
    host->gameObject().SetActive(true);
    h.Step(2);
    EXPECT_EQ(trace.steps.size(), 4u) << "reactivation does not restart a stopped routine";

    EXPECT_FALSE(host->StartRoutine(Forever(&trace)) == engine::RoutineHandle{});
    engine::Object::DestroyImmediate(&host->gameObject());
    EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithWarning) {
    host->gameObject().SetActive(false);
    // The refused start returns a handle that tests false, and the body doesn't run even up to its
    // first wait.
    EXPECT_FALSE(host->StartRoutine(Forever(&trace)));
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, FailureIsLoggedWithTheOwner) {
    host->StartRoutine(Failing());
    h.Step();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error,
                                 "Host on 'Host' failed in routine: routine broke"));
    EXPECT_EQ(h.engine().routines().Count(), 0u);
}

}  // namespace
