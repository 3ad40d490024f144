/*
 * Checks two helpers that run delayed work on game objects: LateCall polls a condition and then
 * calls back once, and SimpleRoutine hosts coroutines for delays, sequences and moves. Either can
 * make its own object or sit on an existing one, so the tests check what is left behind as well as
 * when the callbacks run. The harness advances time in frames, which is why moments are compared
 * with a tolerance of a few frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/LateCall.h"
#include "framework/SimpleRoutine.h"
#include "tests/support/TestHarness.h"

using testing_support::TestHarness;

namespace {

struct Record {
    std::string what;
    float at;
};

// A coroutine copies its parameters into its own frame, so name is taken by value and stays valid
// after the caller's temporary is gone. log is only a pointer, so the vector has to outlive the
// routine.
engine::Routine Wait(std::vector<Record>* log, std::string name, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    log->push_back({name, engine::Time::time()});
}

TEST(LateCallTest, CallsOnceWhenTheConditionHoldsAndRemovesItsOwnObject) {
    TestHarness h;
    int frames = 0, calls = 0;
    // The condition counts its own evaluations: after Call and three steps frames is 4, so the
    // callback has not run yet.
    LateCall::Create(nullptr)->Call([&] { return ++frames == 5; }, [&] { ++calls; });
    ASSERT_NE(engine::GameObject::Find("LateCall"), nullptr);
    h.Step(3);
    EXPECT_EQ(calls, 0);
    h.Step(1);  // tested now, then after frames 1..4: true on the fifth test
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::GameObject::Find("LateCall"), nullptr);
    h.Step(3);
    EXPECT_EQ(calls, 1);
}

TEST(LateCallTest, OnAnExistingObjectOnlyTheComponentGoes) {
    TestHarness h;
    engine::GameObject* host = engine::GameObject::Create("host");
    int calls = 0;
    LateCall::Create(host)->Call([] { return true; }, [&] { ++calls; });
    EXPECT_EQ(calls, 1);  // already true: called at once
    LateCall* cancelled = LateCall::Create(host);
    cancelled->Call([] { return false; }, [&] { ++calls; });
    cancelled->Cancel();
    LateCall::Create(host)->Call(nullptr, [&] { ++calls; });  // no condition: nothing is called
    h.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(host->IsAlive());
    EXPECT_EQ(host->GetComponents<LateCall>().size(), 1u);  // only the one without a condition
}

TEST(SimpleRoutineTest, MergeSequenceWaitsTheDelayAfterEverySequenceThenCompletes) {
    TestHarness h;
    std::vector<Record> log;
    std::vector<engine::Routine> steps;
    steps.push_back(Wait(&log, "first", 0.25f));
    steps.push_back(Wait(&log, "second", 0.25f));
    // A null owner makes the host create its own object, and true lets it destroy that object when
    // the work is done.
    SimpleRoutine* host = SimpleRoutine::Create(nullptr, true);
    bool finished = false;
    // The merged routine's own callback logs "done", while finished is set by the host that runs
    // it, so both ends are checked.
    host->Routine(SimpleRoutine::MergeSequence(
                      std::move(steps),
                      [&] {
                          log.push_back({"done", engine::Time::time()});
                      },
                      0.5f),
                  [&] { finished = true; });
    // First ends at 0.25 s, the delay runs to 0.75, second ends at 1.0 and another delay runs to
    // 1.5. At 1.45 s two entries are logged; the next 0.1 s passes the end.
    h.StepSeconds(1.45);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(finished);
    h.StepSeconds(0.1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].what, "first");
    EXPECT_EQ(log[1].what, "second");
    EXPECT_EQ(log[2].what, "done");
    const float frame = static_cast<float>(TestHarness::kFrame);
    // A wait can end only on a frame, so lateness adds up along the sequence and the tolerance
    // widens by one frame from entry to entry.
    EXPECT_NEAR(log[0].at, 0.25f, frame * 1.5f);
    EXPECT_NEAR(log[1].at, 1.0f, frame * 2.5f);
    EXPECT_NEAR(log[2].at, 1.5f, frame * 3.5f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(engine::GameObject::Find("SimpleRoutine"), nullptr);  // destroyed at once
}

TEST(SimpleRoutineTest, AHostThatDoesNotAutoDestructStaysAndAnAttachedOneRemovesOnlyItself) {
    TestHarness h;
    engine::GameObject* owner = engine::GameObject::Create("owner");
    int done = 0;
    SimpleRoutine::Create(owner, true)->Delay(0.1f, [&] { ++done; });
    // With false, the host and its object stay after the delay has run, which is why Find still
    // sees them below.
    SimpleRoutine* kept = SimpleRoutine::Create(nullptr, false);
    kept->Delay(0.1f, [&] { ++done; });
    h.StepSeconds(0.2);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(owner->IsAlive());
    EXPECT_TRUE(owner->GetComponents<SimpleRoutine>().empty());
    EXPECT_NE(engine::GameObject::Find("SimpleRoutine"), nullptr);
}

TEST(SimpleRoutineTest, ShorthandsReachTheirTargets) {
    TestHarness h;
    std::vector<float> lerp, angles;
    engine::Vector3 position;
    engine::GameObject* arrow = engine::GameObject::Create("arrow");
    arrow->transform().SetLocalRotation(170.f);
    int done = 0;
    auto finished = [&] { ++done; };
    SimpleRoutine::Create(nullptr, true)
        ->Lerp(
            0.5f, [&](float t) { lerp.push_back(t); }, finished);
    SimpleRoutine::Create(nullptr, true)
        ->MoveTowardsAngle(
            350.f, 10.f, 60.f, [&](float a) { angles.push_back(a); }, finished);
    SimpleRoutine::Create(nullptr, true)
        ->MoveTowards(
            engine::Vector3{0, 0, 0}, engine::Vector3{3, 4, 0}, 10.f,
            [&](engine::Vector3 p) { position = p; }, finished);
    SimpleRoutine::Create(nullptr, true)->RotateTowards(arrow, -170.f, 600.f, finished);
    // One second covers all four. The lerp takes 0.5 s; 350 to 10 is 20 degrees at 60 a second,
    // about 0.33 s; the move covers 5 units at 10 a second, 0.5 s; and 170 to -170 is 20 degrees
    // at 600 a second, about 0.03 s.
    h.StepSeconds(1.0);
    EXPECT_EQ(done, 4);
    EXPECT_FLOAT_EQ(lerp.front(), 0.f);
    EXPECT_FLOAT_EQ(lerp.back(), 1.f);
    EXPECT_TRUE(std::is_sorted(lerp.begin(), lerp.end()));
    ASSERT_FALSE(angles.empty());
    EXPECT_GT(angles.front(), 350.f);  // the short way, up through 360
    // The values pass 360 on the way, yet the last one is the target as it was given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(angles.back(), 10.f);
    EXPECT_EQ(position, (engine::Vector3{3, 4, 0}));
    // Turning up from 170 passes 180, but the rotation reads back as the given -170 rather than
    // 190.
    EXPECT_FLOAT_EQ(arrow->transform().localRotation(), -170.f);
}

}  // namespace
