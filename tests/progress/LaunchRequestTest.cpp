// The launch request of a start without a chosen level: the first level the player has not
// solved, the next endless level once every normal level is; a level the series does not have is
// refused with what it has.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "progress/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/progress/MainSceneFixture.h"
#include "tests/support/TestHarness.h"

namespace progress_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;

TEST_F(MainSceneTest, AFreshStartOpensOnTheFirstUnsolvedNormalLevel) {
    struct Case {
        int solved;
        int endlessSolved;
        const char* series;
        int expected;
    };
    for (const Case c :
         {Case{0, 0, "Normal", 1}, Case{9, 0, "Normal", 10}, Case{299, 0, "Normal", 300},
          Case{300, 0, "Endless", 1}, Case{5000, 0, "Endless", 1}, Case{300, 41, "Endless", 42}}) {
        engine::PlayerPrefs::SetInt("Normal_Level_Complete", c.solved);
        engine::PlayerPrefs::SetInt("Endless_Level_Complete", c.endlessSolved);
        Korvo::Strakka::RequestNextLevel();
        EXPECT_EQ(GameManager::LoadGameDetails().LevelId(), c.series) << "solved " << c.solved;
        EXPECT_EQ(GameManager::LoadGameDetails().Level(), c.expected) << "solved " << c.solved;
    }
    // The made series: any endless level, and a daily by its day (a real one).
    EXPECT_FALSE(Korvo::Strakka::RequestLevel("Endless", 12345).has_value());
    EXPECT_FALSE(Korvo::Strakka::RequestLevel("Daily", 20280229).has_value());
    const auto noDay = Korvo::Strakka::RequestLevel("Daily", 20270229);
    ASSERT_TRUE(noDay.has_value());
    EXPECT_EQ(*noDay,
              "the Daily series is played by day: 20270229 is not a date yyyymmdd from 2000 to "
              "2199");
    EXPECT_FALSE(Korvo::Strakka::RequestLevel("Special", 60).has_value());
    const auto refused = Korvo::Strakka::RequestLevel("Special", 61);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, "the Special series has no level 61 (it has 60 levels)");
}

// The controller knows the screens only as requests the game fills in at start-up: before that,
// a launch keeps the request and says in the log that nothing answered the fade.
TEST(LaunchRequestWithoutScreens, IsKeptAndTheUnansweredFadeIsLogged) {
    testing_support::TestHarness h;
    LoadGameDetails request;
    request.SetLevelId("Normal");
    request.SetLevel(7);
    GameManager::LoadGame(request);
    EXPECT_EQ(GameManager::LoadGameDetails().Level(), 7);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error,
                                 "GameManager: no screen answers the request for the game scene"));
}

}  // namespace
}  // namespace progress_test
