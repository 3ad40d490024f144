/*
 * Checks easing curves, tweens, animator states and named animation clips by stepping frames and
 * comparing values at known moments. A step is a sixtieth of a second, so a duration turns into a
 * frame count: half a second is 30 steps. Tests that need time create a TestHarness before any
 * tween or object, and its Step moves them all forward. Most checks read the animated value
 * itself, while the drawing test measures the quads that the headless render device recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestHarness.h"

using engine::Ease;
using testing_support::TestHarness;

namespace {

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The midpoint tells most shapes apart: OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InCubic gives
    // 0.5 cubed = 0.125. OutBack and OutElastic are above 1 here because they overshoot before
    // settling. Linear, the InOut curves and Flash all give 0.5, so this column can't tell those
    // from each other.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::OutBack, 1.0876975f}, {Ease::OutElastic, 1.015625f},
        {Ease::OutBounce, 0.765625f}, {Ease::InSine, 0.29289323f}, {Ease::OutSine, 0.70710677f},
        {Ease::InOutSine, 0.5f},      {Ease::Flash, 0.5f},
    };
    for (const Case& c : cases) {
        // Adds the curve's number to a failure, which would otherwise not say which row of the
        // table it came from.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 1.f), 1.f, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 2.f), 1.f, 1e-6f);  // clamped
    }
}

// Flash has three legs of one third each: up, down, up. At 1.5 thirds it is halfway down and at
// 2.5 thirds halfway up, so both give 0.5, while the ends of the first two legs give 1 and 0.
TEST(EaseTest, FlashGoesToTheEndBackAndToTheEndAgain) {
    const float third = 1.f / 3.f;
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, third), 1.f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, third * 1.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, 2 * third), 0.f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, 2.5f * third), 0.5f, 1e-5f);
}

// After 59 frames the value is 10 * 59 / 60, about 9.83, and the tween is still running. Frame 60
// has to land exactly on 10, with no rounding left over. The ten extra frames show that a finished
// tween calls neither its update nor its completion handler again.
TEST(TweenTest, AOneSecondTweenEndsOnItsSixtiethFrameAndCompletesOnce) {
    TestHarness h;
    std::vector<float> values;
    int completed = 0, updates = 0;
    auto t = engine::Tween::Float(0.f, 10.f, 1.f, [&](float v) { values.push_back(v); });
    t->SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    h.Step(59);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(values.back(), 10.f * 59 / 60, 1e-3f);
    h.Step(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(values.back(), 10.f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    h.Step(10);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, ToReadsItsStartAfterTheDelayAndUnscaledTweensRunWhilePaused) {
    TestHarness h;
    engine::Vector3 pos{1, 1, 0};
    auto move = engine::Tween::To<engine::Vector3>(
        [&] { return pos; }, [&](engine::Vector3 v) { pos = v; }, engine::Vector3{3, 1, 0}, 0.5f);
    move->SetEase(Ease::Linear).SetDelay(0.5f);
    h.Step(15);
    pos = {2, 1, 0};  // moved before the tween begins: it starts from here
    // The first 15 frames end the 30-frame delay and the next 15 are half of the 0.5 s move, so x
    // is halfway from 2 to 3. Had the start been read at creation, x would be halfway from 1 to 3,
    // which is 2.
    h.Step(15 + 15);
    EXPECT_NEAR(pos.x, 2.5f, 0.05f);

    engine::Color c = engine::Color::Clear();
    auto fade = engine::Tween::From<engine::Color>(engine::Color::Clear(), engine::Color::White(),
                                                   0.5f, [&](engine::Color v) { c = v; });
    // With SetUpdate(true) the tween follows unscaled time, so it finishes its 30 frames although
    // the time scale is 0.
    fade->SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0.f);
    h.Step(30);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    EXPECT_NEAR(pos.x, 2.5f, 0.05f);  // the scaled one waits
}

// Six frames in, a plain Kill leaves the value where it was, while Kill(true) jumps to the end
// value and runs OnComplete. The third tween is ended by destroying the object it is linked to.
TEST(TweenTest, KillStopsOrCompletesAndALinkedTweenEndsWithItsObject) {
    TestHarness h;
    float a = 0, b = 0, c = 0;
    int completed = 0;
    auto ta = engine::Tween::Float(0, 1, 1, [&](float v) { a = v; });
    auto tb = engine::Tween::Float(0, 1, 1, [&](float v) { b = v; });
    tb->OnComplete([&] { ++completed; });
    engine::GameObject* owner = engine::GameObject::Create("owner");
    engine::Tween::Float(0, 1, 1, [&](float v) { c = v; })->SetLink(owner);
    h.Step(6);
    ta->Kill();
    tb->Kill(true);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(completed, 1);
    const float aAtKill = a;
    engine::Object::Destroy(owner);
    h.Step(1);
    // Sampled one frame after Destroy, so the check covers the frames that follow and not the one
    // in which the object goes away.
    const float cAtDestroy = c;
    h.Step(10);
    EXPECT_EQ(a, aAtKill);
    EXPECT_EQ(c, cAtDestroy);
    // Shows that ended tweens are taken out of the runner and not merely left idle.
    EXPECT_EQ(engine::TweenRunner::Default().Count(), 0u);
}

TEST(TweenTest, ATweenMadeInOnCompleteRunsAndAFailingSetterKillsOnlyItsTween) {
    TestHarness h;
    float v = 0;
    auto first = engine::Tween::Float(0, 1, 0.5f, [&](float x) { v = x; });
    // No handle to the second tween is kept, so it has to go on running without one. It begins at
    // 1, so v is still 1 after frame 30 and reaches 0 thirty frames later.
    first->OnComplete([&] { engine::Tween::Float(1, 0, 0.5f, [&](float x) { v = x; }); });
    // Throws from its setter while the other tween is running. The error is logged, and the other
    // tween must still reach its end.
    engine::Tween::Float(0, 1, 0.5f, [](float) { throw std::runtime_error("boom"); });
    h.Step(30);
    EXPECT_EQ(v, 1.f);
    h.Step(30);
    EXPECT_EQ(v, 0.f);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "boom"));
}

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        go = engine::GameObject::Create("popup");
        animator = go->AddComponent<engine::Animator>();
        // The first state added is the one that plays by itself, so Open has to stay ahead of the
        // others.
        animator->AddState("Open",
                           engine::AnimationClip::Scale("Open", 0.5f, {0, 0, 0}, {1, 1, 1}));
        animator->AddState("Close",
                           engine::AnimationClip::Scale("Close", 0.25f, {1, 1, 1}, {0, 0, 0}));
        // Records its normalized time instead of changing the object. The clip lasts 1 s and
        // loops, so pulse is the fraction of the current second, and -1 means it was never
        // sampled.
        animator->AddState(
            "Pulse", engine::AnimationClip::Make(
                         "Pulse", 1.f, true, [this](engine::GameObject&, float t) { pulse = t; }));
        animator->AddTrigger("close", "Close");
    }
    TestHarness h;
    engine::GameObject* go = nullptr;
    engine::Animator* animator = nullptr;
    float pulse = -1;
};

TEST_F(AnimatorTest, TheDefaultStatePlaysOnEnableWithNormalizedTimeAndSpeed) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // The clip's first frame is applied before any step, so the popup doesn't show at full size
    // first.
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{0, 0, 0}));
    h.Step(15);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(go->transform().localScale().x, 0.5f, 1e-4f);
    animator->SetSpeed(2.f);
    // 30 frames at double speed are 1 s, two lengths of the 0.5 s clip, which takes the normalized
    // time from 0.5 to 2.5. The clip doesn't loop, so the scale rests at 1.
    h.Step(30);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);  // keeps counting past the end
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{1, 1, 1}));

    go->SetActive(false);
    go->SetActive(true);  // re-entered from its start
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.f, 1e-6f);
}

TEST_F(AnimatorTest, PlayTriggersHashesAndLoopingClips) {
    animator->SetTrigger("close");
    // Checked without a step in between, so the trigger has to switch the state at once.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    animator->Play(engine::Animator::StringToHash("Pulse"));
    h.Step(75);  // 1.25 s into a 1 s loop
    EXPECT_NEAR(pulse, 0.25f, 1e-3f);
    // An unknown name logs a warning and leaves the current state playing.
    animator->Play("Missing");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Pulse"));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "no state named 'Missing'"));
}

// The width on screen of the one quad drawn with `texture` (0 when none is drawn).
float DrawnWidth(const engine::NullRenderDevice& device, const char* texture) {
    const std::vector<const engine::NullRenderDevice::Quad*> quads = device.FindQuads(texture);
    if (quads.empty()) return 0.f;
    // Takes the extent over all corners, so the result doesn't depend on their order or on a
    // flipped quad.
    float left = quads.front()->corners[0].x, right = left;
    for (const engine::Vector2& c : quads.front()->corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
    }
    return right - left;
}

// What the player sees of an animated sprite: a state played by its name's hash shrinks the drawn
// disc frame by frame, and a hash that names no state leaves the picture as it is.
TEST(AnimatorDrawTest, AStatePlayedByItsHashChangesWhatIsDrawnFrameByFrame) {
    TestHarness h{1080, 1920};
    // Declared after the harness because it uses its engine, so it is also destroyed first.
    engine::HeadlessPlatform platform{h.engine(), 1080, 1920};
    engine::GameObject::Create("Main Camera")
        ->AddComponent<engine::Camera>()
        ->SetOrthographicSize(8.f);
    engine::GameObject* go = engine::GameObject::Create("badge");
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteLibrary::Get("disc"));
    auto* animator = go->AddComponent<engine::Animator>();
    // Added first, so it plays at the start and holds the scale at 1. The width measured next is
    // therefore the full size.
    animator->AddState("Rest", engine::AnimationClip::Scale("Rest", 0.5f, {1, 1, 1}, {1, 1, 1}));
    animator->AddState("Close", engine::AnimationClip::Scale("Close", 0.5f, {1, 1, 1}, {0, 0, 0}));
    h.Step();
    const float full = DrawnWidth(platform.renderDevice(), "disc");
    ASSERT_GT(full, 0.f);

    animator->Play(engine::Animator::StringToHash("Missing"));
    h.Step();
    EXPECT_FLOAT_EQ(DrawnWidth(platform.renderDevice(), "disc"), full);

    animator->Play(engine::Animator::StringToHash("Close"));
    std::vector<float> widths;
    // Five samples, after frames 6, 12, 18, 24 and 30, at scales of about 0.8, 0.6, 0.4, 0.2 and
    // 0.
    for (int frame = 0; frame < 30; frame += 6) {
        h.Step(6);
        widths.push_back(DrawnWidth(platform.renderDevice(), "disc"));
    }
    for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_LT(widths[i], widths[i - 1]) << i;
    EXPECT_NEAR(widths[1], full * 0.6f, full * 0.02f);  // 12 of 30 frames: 40% of the way
    // Holds whether the disc is drawn with no width or not drawn at all, since DrawnWidth gives 0
    // for both.
    EXPECT_LT(widths.back(), full * 0.02f);
}

// Unlike the animator, nothing plays until Play is called. After 30 frames the 0.5 s clip has
// ended, so isPlaying turns false while the scale stays at 1. An unknown name makes Play return
// false and leaves the clip list alone.
TEST(AnimationTest, ClipsPlayByNameOnceAndRestOnTheirLastFrame) {
    TestHarness h;
    engine::GameObject* button = engine::GameObject::Create("bonus");
    auto* animation = button->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Scale("Show", 0.5f, {0, 0, 0}, {1, 1, 1}));
    animation->AddClip(engine::AnimationClip::Scale("Hide", 0.5f, {1, 1, 1}, {0, 0, 0}));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->Play("Show"));
    EXPECT_TRUE(animation->IsPlaying("Show"));
    EXPECT_FALSE(animation->IsPlaying("Hide"));
    h.Step(15);
    EXPECT_NEAR(button->transform().localScale().x, 0.5f, 1e-4f);
    h.Step(15);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(button->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(animation->Play("Spin"));
    EXPECT_EQ(animation->GetClipCount(), 2);
}

}  // namespace
