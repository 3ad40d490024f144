/*
 * Checks small helpers: the frame pacing and counter of FPSDisplay, the increasing ids of UUID,
 * and the list, vector and particle extensions. The pacing test gives the engine a clock that
 * moves only when it is slept, spun or set, so a second of frames passes without real waiting and
 * can be compared almost exactly. The id test needs open preferences, because the last id is
 * stored there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/Extensions.h"
#include "framework/FPSDisplay.h"
#include "framework/UUID.h"
#include "progress/PrefManager.h"
#include "tests/support/TestHarness.h"

using testing_support::TestHarness;

namespace {

// A clock that records how the limiter waits: sleeps (whole milliseconds) and spins.
class PacingClock final : public engine::Clock {
  public:
    double Monotonic() const override { return now; }
    engine::DateTime LocalNow() const override { return engine::DateTime(2026, 1, 1); }
    engine::DateTime UtcNow() const override { return LocalNow(); }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        // Moves the time by exactly the amount asked, so a sleep never overshoots as a real one
        // may.
        now += seconds;
    }
    void SpinUntil(double t) override {
        // A target that has already passed leaves the time alone, so the clock does not run
        // backwards.
        if (t > now) now = t;
    }
    double now = 100.0;
    std::vector<double> sleeps;
};

TEST(FPSDisplayTest, FramesArePacedAtTheTargetRateOnAFastDevice) {
    TestHarness h;
    auto clock = std::make_shared<PacingClock>();
    // Set before the display's first frame, so that pacing starts from this clock's 100. The test
    // keeps its own pointer to move the time and read the sleeps.
    h.engine().SetClock(clock);
    engine::GameObject* label = engine::GameObject::Create("fps label");
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FPSDisplay>();
    fps->fpsText = label->AddComponent<engine::Text>();

    h.engine().Step(1.0 / 60);  // first frame: Start, then the first paced frame end
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FALSE(engine::Application::vsync());
    // With vsync off and the engine's target far above 60, the pace seen below comes from the
    // display's own waits.
    EXPECT_EQ(engine::Application::targetFrameRate(), 9999);
    const double start = 100.0;
    EXPECT_NEAR(clock->now, start + 1.0 / 60, 1e-9);
    for (int i = 0; i < 59; ++i) {
        clock->now += 0.001;  // the device renders a frame in 1 ms
        h.engine().Step(1.0 / 60);
    }
    // The 59 ms of rendering have to come out of the waits; added on top, they would put the clock
    // near 101.059.
    EXPECT_NEAR(clock->now, start + 1.0, 1e-9);  // 60 frames took one second
    ASSERT_FALSE(clock->sleeps.empty());
    for (double s : clock->sleeps) {
        EXPECT_NEAR(s * 1000, std::round(s * 1000), 1e-6);  // whole milliseconds
        // A frame of 16.67 ms less 10 ms is 6.67 ms, so a whole-millisecond sleep is 6 ms at most.
        EXPECT_LE(s, 1.0 / 60 - 0.01 + 1e-9);               // leaves 10 ms for the spin
    }
    EXPECT_EQ(fps->fpsText->text(), "60 FPS");
}

TEST(FPSDisplayTest, TheCounterWritesRoundedHalfToEvenEveryPollingPeriod) {
    TestHarness h;
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FPSDisplay>();
    // The placeholder appears twice to check that both are filled in.
    fps->display = "{0} fps ({0})";
    fps->pollingTime = 0.5f;
    h.Step(1, 0.125);  // frames of 1/8 s: 4 frames in 0.5 s -> 8 fps
    h.Step(3, 0.125);
    EXPECT_EQ(fps->lastText(), "8 fps (8)");
    fps->pollingTime = 0.4f;  // 2.5 frames per second rounds to 2
    h.Step(1, 0.4);
    // One frame in 0.4 s is exactly 2.5, the case where rounding half up would give 3.
    EXPECT_EQ(fps->lastText(), "2 fps (2)");
}

class UUIDTest : public ::testing::Test {
  protected:
    // The preferences live in the harness's folder, and TearDown closes them before h is
    // destroyed.
    void SetUp() override { engine::PlayerPrefs::Open(h.TempDir()); }
    void TearDown() override { engine::PlayerPrefs::Close(); }
    TestHarness h;
};

TEST_F(UUIDTest, IdsIncreaseFromTheStoredValueOrFromTheClock) {
    // The expected ids hold only while the clock stands still: the time is read here and again by
    // GetId, which finds no stored id and returns one more than the clock.
    const std::int64_t ticks = engine::DateTime::Now().Ticks();
    EXPECT_EQ(UUID::GetId(), std::to_string(ticks + 1));
    EXPECT_EQ(UUID::GetId(), std::to_string(ticks + 2));
    EXPECT_EQ(PrefManager::GetLong("LastId", 0), ticks + 2);
    // A stored value wins even when it is far below the ids already handed out.
    UUID::SetLastId(41);
    EXPECT_EQ(UUID::GetId(), "42");
    UUID::SetLastId(-1);  // counts as missing
    // LastId gives the clock's value itself, without the one that GetId adds.
    EXPECT_EQ(UUID::LastId(), ticks);
}

TEST(ExtensionsTest, SequenceListVectorAndParticleHelpers) {
    std::vector<int> list{1, 2, 3};
    int sum = 0;
    ForEach(list, [&](int v) { sum += v; });
    // Calling an empty std::function throws bad_function_call, so getting past this line shows
    // that it was not called.
    ForEach(list, std::function<void(int)>{});  // an empty action is skipped
    EXPECT_EQ(sum, 6);
    RemoveAtEnd(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    std::vector<int> empty;
    // pop_back on an empty vector is undefined behaviour, so an empty list has to be caught before
    // anything is removed.
    EXPECT_THROW(RemoveAtEnd(empty), std::out_of_range);

    EXPECT_EQ(WithX(engine::Vector3{1, 2, 3}, 9), (engine::Vector3{9, 2, 3}));
    EXPECT_EQ(WithY(engine::Vector3{1, 2, 3}, 9), (engine::Vector3{1, 9, 3}));

    // The helpers above work on plain values; an engine is needed only from here on, for the game
    // object.
    TestHarness h;
    auto* ps = engine::GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
    SetColor(*ps, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(ps->startColor(), engine::Color(1, 0, 0, 1));
}

}  // namespace
