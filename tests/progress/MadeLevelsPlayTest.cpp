// The levels made on the device played as a player plays them: the real "Main" scene on the
// headless engine, the figure drawn by touches frame by frame along the board's own path.
// Endless levels 1-50 one after another through the level-complete panel's button (each made
// while the one before is solved), and the daily puzzle of every day of a year, each on its day,
// which counts the streak.
#include <gtest/gtest.h>

#include <string>

#include "core/DailyPuzzle.h"
#include "core/LevelValidator.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "progress/DailyProgress.h"
#include "progress/GeneratedLevels.h"
#include "progress/PrefManager.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

using Korvo::Strakka::DailyProgress;
using Korvo::Strakka::GeneratedLevels;

class MadeLevelsPlayTest : public MainSceneTest {};

TEST_F(MadeLevelsPlayTest, EndlessLevelsOneToFiftyPlayToTheEndOneAfterAnother) {
    // The last normal level solved: the last screen's way on goes into the endless series.
    engine::PlayerPrefs::SetInt("Normal_Level_Complete", 299);
    Enter("Normal", 300);
    DrawSolution();
    MoveOn();
    engine::GameObject* skip = nullptr;
    for (int i = 0; i < 120 && skip == nullptr; ++i) {
        h.Step();
        skip = engine::GameObject::Find("WayOnButton");
        if (skip != nullptr && !skip->activeInHierarchy()) skip = nullptr;
    }
    ASSERT_NE(skip, nullptr) << "no last screen after level 300";
    h.Step(30);
    h.Tap(skip->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    h.Step(30);
    std::string previous;
    for (int n = 1; n <= 50; ++n) {
        ASSERT_NE(Board(), nullptr);
        ASSERT_EQ(Manager()->LevelId(), "Endless") << n;
        ASSERT_EQ(Board()->Level().LevelNo(), n);
        ASSERT_FALSE(Board()->Completed()) << n;
        const std::string figure = LevelValidator::ShapeKey(Board()->Level());
        EXPECT_NE(figure, previous) << n;
        previous = figure;
        DrawSolution();
        h.Step();
        ASSERT_TRUE(Board()->Completed()) << "endless level " << n << " is not solved by its path";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Endless_Level_Complete", 0), n);
        if (n == 50) break;
        MoveOn();
        h.Step(30);  // the panel shrinks away before the next figure is drawn
    }
    const auto started = Events("start_level");
    ASSERT_GE(started.size(), 50u);
    EXPECT_EQ(started.back()["params"]["level"], "50");
}

TEST_F(MadeLevelsPlayTest, TheDailyOfEveryDayOfAYearPlaysAndTheStreakCountsEachDay) {
    DailyPuzzle::Date day{2027, 1, 1};
    int played = 0;
    for (; day.year == 2027; day = DailyPuzzle::Next(day)) {
        h.clock().SetLocalNow(engine::DateTime(day.year, day.month, day.day, 9, 30));
        const int number = DailyPuzzle::Number(day);
        Enter("Daily", number);
        ASSERT_NE(Board(), nullptr);
        ASSERT_EQ(Board()->Level().LevelNo(), number);
        EXPECT_FALSE(DailyProgress::IsSolved(day));
        DrawSolution();
        h.Step();
        ASSERT_TRUE(Board()->Completed()) << "the daily of " << number << " is not solved";
        ++played;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Daily_" + std::to_string(number), 0), 3);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyStreak", 0), played) << number;
    }
    EXPECT_EQ(played, 365);
    const auto started = Events("start_daily");
    const auto completed = Events("complete_daily");
    ASSERT_EQ(started.size(), 365u);
    ASSERT_EQ(completed.size(), 365u);
    EXPECT_EQ(started.front()["params"]["date"], "2027-01-01");
    EXPECT_EQ(completed.back()["params"]["date"], "2027-12-31");
    // A daily is not a normal level: no start_level for it, and the normal progress is untouched.
    EXPECT_TRUE(Events("start_level").empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Daily_Level_Complete"));
}

TEST_F(MadeLevelsPlayTest, TheStreakFollowsTheDaysAndAClockSetBackCountsNothingTwice) {
    struct Step {
        const char* what;
        DailyPuzzle::Date now;  // the local date
        DailyPuzzle::Date solved;
        int streak;  // stored after the solve
        int shown;   // the streak as it stands on `now`
    };
    const Step steps[] = {
        {"first day", {2027, 5, 10}, {2027, 5, 10}, 1, 1},
        {"the next day", {2027, 5, 11}, {2027, 5, 11}, 2, 2},
        {"the same day again", {2027, 5, 11}, {2027, 5, 11}, 2, 2},
        {"an earlier day from the calendar", {2027, 5, 11}, {2027, 5, 2}, 2, 2},
        {"clock set back a day", {2027, 5, 10}, {2027, 5, 10}, 2, 2},
        {"back on time, the next day", {2027, 5, 12}, {2027, 5, 12}, 3, 3},
        {"a day missed", {2027, 5, 14}, {2027, 5, 14}, 1, 1},
        {"month end into the next", {2027, 5, 15}, {2027, 5, 15}, 2, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        h.clock().SetLocalNow(engine::DateTime(s.now.year, s.now.month, s.now.day, 20, 0));
        DailyProgress::Complete(s.solved);
        EXPECT_TRUE(DailyProgress::IsSolved(s.solved));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyStreak", 0), s.streak);
        EXPECT_EQ(DailyProgress::Streak(), s.shown);
    }
    // Two days without a solve: the streak shown is broken, the stored one waits for the next.
    h.clock().SetLocalNow(engine::DateTime(2027, 5, 17, 8, 0));
    EXPECT_EQ(DailyProgress::Streak(), 0);
    EXPECT_FALSE(DailyProgress::IsPlayable({2027, 5, 18}));
    EXPECT_TRUE(DailyProgress::IsPlayable({2027, 5, 17}));

    // A damaged streak day is said once and counts as none; nothing else is lost.
    engine::PlayerPrefs::SetInt("DailyStreakDay", 20271399);
    EXPECT_EQ(DailyProgress::Streak(), 0);
    EXPECT_TRUE(
        h.log().Contains(engine::LogLevel::Warning, "\"DailyStreakDay\": 20271399 is not a day"));
    DailyProgress::Complete({2027, 5, 17});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyStreak", 0), 1);
    EXPECT_TRUE(DailyProgress::IsSolved({2027, 5, 2}));
}

TEST_F(MadeLevelsPlayTest, ALevelNumberTheMadeSeriesDoNotHaveGivesAnEmptyBoardAndAnError) {
    EXPECT_TRUE(GeneratedLevels::Current().Get("Daily", 20270230).Points().empty());
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Daily has no level 20270230"));
    EXPECT_TRUE(GeneratedLevels::Current().Get("Endless", 0).Points().empty());
}

}  // namespace
}  // namespace progress_test
