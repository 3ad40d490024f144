/*
 * Checks how a ShowHidable panel moves between hidden, showing, shown and hiding, with and without
 * an animator. Without one, the change and the callback are finished inside the call. With one,
 * the panel stays in an in-between state while frames are stepped, and finishes when its animation
 * state has almost played through. The fixture's panel starts inactive, and tests that need an
 * animator ask for it in MakePanel or add their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvalidOperation.h"
#include "framework/LateCall.h"
#include "framework/ShowHidable.h"
#include "tests/support/TestHarness.h"

using testing_support::TestHarness;

namespace {

// Counts the completion hooks apart from the callbacks passed to Show and Hide, because the two do
// not always come together: a hide without animation runs its callback but not the hook.
class Panel final : public ShowHidable {
  public:
    int showCompleted = 0, hideCompleted = 0;

  protected:
    void OnShowCompleted() override { ++showCompleted; }
    void OnHideCompleted() override { ++hideCompleted; }
};

// A hidden panel; with `animated`, an animator whose "Show" grows it and "Hide" shrinks it in
// half a second.
class ShowHidableTest : public ::testing::Test {
  protected:
    void MakePanel(bool animated) {
        go = engine::GameObject::Create("panel");
        panel = go->AddComponent<Panel>();
        if (animated) {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->AddState("Idle", nullptr);
            // Show and Hide are the states the panel waits for. With Idle alone an animated show
            // has not ended even after 120 frames, as a later test checks.
            animator->AddState("Show",
                               engine::AnimationClip::Scale("Show", 0.5f, {0, 0, 0}, {1, 1, 1}));
            animator->AddState("Hide",
                               engine::AnimationClip::Scale("Hide", 0.5f, {1, 1, 1}, {0, 0, 0}));
            panel->anim = animator;
        }
        // Show throws on a panel that is already showing, so the fixture has to hand it over
        // hidden.
        go->SetActive(false);
    }

    TestHarness h;
    engine::GameObject* go = nullptr;
    Panel* panel = nullptr;
    int callbacks = 0;
};

TEST_F(ShowHidableTest, WithoutAnimationShowAndHideFinishInTheCall) {
    MakePanel(false);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    panel->Show(false, [&] { ++callbacks; });
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_EQ(panel->showCompleted, 1);
    EXPECT_EQ(callbacks, 1);

    panel->Hide(true, [&] { ++callbacks; });  // no animator: same as Hide(false)
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(panel->hideCompleted, 0);  // only the animated hide reports OnHideCompleted
}

TEST_F(ShowHidableTest, AnimatedShowAndHideEndOnceTheStateReaches99Percent) {
    MakePanel(true);
    panel->Show(true, [&] { ++callbacks; });
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_TRUE(go->activeSelf());
    // The end comes at 99% of half a second, 0.495 s. These 28 frames reach only 93%, and the two
    // frames after the checks bring the time to 0.5 s.
    h.Step(28);  // 0.467 s of 0.5
    EXPECT_EQ(callbacks, 0);
    EXPECT_GT(go->transform().localScale().x, 0.8f);
    EXPECT_LT(go->transform().localScale().x, 1.f);
    h.Step(2);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_EQ(panel->showCompleted, 1);
    EXPECT_EQ(callbacks, 1);

    panel->Hide(true, [&] { ++callbacks; });
    EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
    // Ten frames are 0.167 s, a third of the hide; the 30 after them bring it to 0.667 s, well
    // past the end.
    h.Step(10);
    EXPECT_TRUE(go->activeSelf());  // stays up while the hide plays
    h.Step(30);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_EQ(panel->hideCompleted, 1);
    EXPECT_EQ(callbacks, 2);
    h.Step(30);
    EXPECT_EQ(callbacks, 2);  // the waiting call is gone
    // The panel waits through a LateCall on its own object. It has to remove itself, or one more
    // component would be left behind by each animated show or hide.
    EXPECT_TRUE(go->GetComponents<LateCall>().empty());
}

TEST_F(ShowHidableTest, ShowingAShownPanelOrHidingAHiddenOneThrowsAndChangesNothing) {
    MakePanel(true);
    EXPECT_THROW(panel->Hide(false, [&] { ++callbacks; }), engine::InvalidOperation);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    panel->Show(true, nullptr);
    // A show still in progress counts as shown, so a second one throws even when it asks for no
    // animation. The first keeps its state, and the rejected callback is not run.
    EXPECT_THROW(panel->Show(false, [&] { ++callbacks; }), engine::InvalidOperation);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ShowHidableTest, AnAnimatorThatNeverReachesTheStateKeepsThePanelWaiting) {
    MakePanel(false);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState("Idle", nullptr);
    panel->anim = animator;
    panel->Show(true, [&] { ++callbacks; });
    // 120 frames are two seconds, four times the length of the clips used above. An animator given
    // to a panel needs the matching state, or the caller's callback is left waiting.
    h.Step(120);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ShowHidableTest, ShowingRaisesTheEventOnlyOnAChange) {
    MakePanel(false);
    std::vector<bool> seen;
    panel->ShowStateChanged() += [&](IShowHideable* sender, bool showing) {
        EXPECT_EQ(sender, panel);
        seen.push_back(showing);
    };
    // The panel is hidden already, so this raises nothing. Of the four calls only the second and
    // the last change the state, which gives true, false. A repeated SetShowing is ignored, where
    // a repeated Show throws.
    panel->SetShowing(false);
    panel->SetShowing(true);
    panel->SetShowing(true);
    panel->SetShowing(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ShowHidableTest, DependObjectsFollowThePanel) {
    MakePanel(false);
    engine::GameObject* badge = engine::GameObject::Create("badge");
    engine::GameObject* gone = engine::GameObject::Create("gone");
    panel->dependObjects = {badge, gone};
    // Switched off first, so that the check after Show proves the panel turned it on.
    badge->SetActive(false);
    panel->Show(false, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    // DestroyImmediate rather than Destroy, so that the object is already dead when Hide goes
    // through the list, which still has its entry.
    engine::Object::DestroyImmediate(gone);
    panel->Hide(false, nullptr);  // a destroyed one is skipped
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
