/*
 * Tests that a chain of tutorial steps waits for each step's done callback, then for a gap, before
 * it goes on, and that a step without an action throws on Execute, not on construction. An empty
 * component serves as the chain's runner, and the harness advances time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/InvalidOperation.h"
#include "puzzle/SimpleTutorial.h"
#include "puzzle/TutorialPanel.h"
#include "tests/support/TestHarness.h"

namespace {

struct Runner final : engine::Component {};

TEST(TutorialTest, ChainedStepsRunInOrderWithTheirGaps) {
    testing_support::TestHarness h;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    std::vector<std::string> seen;
    // The first step finishes only when the test says so; the second at once.
    std::function<void()> finishFirst;
    SimpleTutorial first([&](std::function<void()> done) {
        seen.push_back("first");
        finishFirst = std::move(done);
    });
    SimpleTutorial second([&](std::function<void()> done) {
        seen.push_back("second");
        done();
    });
    bool chainDone = false;
    auto chain = SimpleTutorial::Create({&first, &second}, 0.5f, *runner);
    chain->Completed += [&](Tutorial*) { chainDone = true; };
    chain->Execute();
    h.Step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    finishFirst();
    h.StepSeconds(0.3);
    EXPECT_EQ(seen.size(), 1u);  // still waiting the 0.5 s after the first step
    h.StepSeconds(0.4);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    // About 0.7 s have passed since the first step finished, so the second ran near 0.5 s. The
    // chain is still open because a gap follows the last step too.
    EXPECT_FALSE(chainDone);
    h.StepSeconds(0.7);
    EXPECT_TRUE(chainDone);
}

TEST(TutorialTest, AStepWithoutActionIsAMisuse) {
    SimpleTutorial empty(nullptr);
    EXPECT_THROW(empty.Execute(), engine::InvalidOperation);
}

}  // namespace
