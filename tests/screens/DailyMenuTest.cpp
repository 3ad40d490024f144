// The menu's ways into the levels made on the device, as a player meets them: the Daily button
// with today's date, the month calendar with solved days marked and earlier days playable, a day
// played and the calendar again afterwards; Play going on into the endless series once the
// normal one is solved; and the level list showing each solved figure, painted once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "puzzle/GameBoard.h"
#include "puzzle/Piece.h"
#include "screens/CalendarPanel.h"
#include "screens/FigureThumbnails.h"
#include "tests/screens/FlowFixture.h"
#include "tests/support/Finger.h"

namespace screens_test {
namespace {

using Korvo::Strakka::FigureThumbnails;
using Korvo::Strakka::Menu::CalendarPanel;
using DayState = CalendarPanel::DayState;

std::string TextOf(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
}

class DailyMenuTest : public FlowTest {
  protected:
    // The menu on 2027-02-17 (a Wednesday), 10:00 local time.
    void OpenMenu() {
        h.clock().SetLocalNow(engine::DateTime(2027, 2, 17, 10, 0));
        PrefManager::SetInt("FirstOpen", 0);
        RewardedToday();
        Start("Menu");
    }
    CalendarPanel* Calendar() { return engine::FindObjectOfType<CalendarPanel>(); }
    // The cell of a day of the month shown.
    static int CellOf(CalendarPanel* calendar, int day) {
        for (int i = 0; i < CalendarPanel::kCells; ++i) {
            if (calendar->DayOf(i).day == day) return i;
        }
        return -1;
    }
};

TEST_F(DailyMenuTest, TheCalendarMarksSolvedDaysAndPlaysTodayOrAnEarlierDay) {
    PrefManager::SetInt("Daily_20270203", 3);
    PrefManager::SetInt("Daily_20270216", 3);
    PrefManager::SetInt("DailyStreak", 4);
    PrefManager::SetInt("DailyStreakDay", 20270216);
    OpenMenu();
    EXPECT_EQ(TextOf("DailyLabel"), "DAILY  WED 17 FEB");
    TapObject("DailyButton");
    h.StepSeconds(0.4);
    CalendarPanel* calendar = Calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->Showing());
    EXPECT_EQ(TextOf("Month"), "FEBRUARY 2027");
    EXPECT_EQ(TextOf("Streak"), "STREAK 4 DAYS");
    // February 2027 starts on a Monday: the first cell is the 1st, the 28th the last in use.
    EXPECT_EQ(calendar->DayOf(0).day, 1);
    EXPECT_EQ(calendar->StateOf(28), DayState::Outside);
    const struct {
        int day;
        DayState state;
    } expected[] = {{3, DayState::Solved}, {16, DayState::Solved}, {17, DayState::Today},
                    {1, DayState::Open},   {18, DayState::Later},  {28, DayState::Later}};
    for (const auto& e : expected) {
        const int cell = CellOf(calendar, e.day);
        ASSERT_GE(cell, 0);
        EXPECT_EQ(calendar->StateOf(cell), e.state) << "day " << e.day;
        // The check shows on solved days only.
        EXPECT_EQ(calendar->_cells[cell].check->activeInHierarchy(), e.state == DayState::Solved)
            << "day " << e.day;
    }
    EXPECT_EQ(Active("Day28"), nullptr) << "the cell after the month's last day is empty";
    // No month after the current one; a tap on a later day does nothing.
    TapObject("NextMonth");
    h.Step();
    EXPECT_EQ(TextOf("Month"), "FEBRUARY 2027");
    TapObject("Day" + std::to_string(CellOf(calendar, 20)));
    h.StepSeconds(1.0);
    EXPECT_EQ(SceneName(), "Menu");
    TapObject("PreviousMonth");
    h.Step();
    EXPECT_EQ(TextOf("Month"), "JANUARY 2027");
    TapObject("NextMonth");
    h.Step();

    // An earlier unsolved day is played; solving it marks it and leads back to the calendar.
    TapObject("Day" + std::to_string(CellOf(calendar, 9)));
    h.StepSeconds(1.0);
    ASSERT_EQ(SceneName(), "Main");
    GameBoard* board = engine::FindObjectOfType<GameBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Level().LevelNo(), 20270209);
    ASSERT_EQ(Events("start_daily").size(), 1u);
    EXPECT_EQ(Events("start_daily")[0]["params"]["date"], "2027-02-09");
    h.StepSeconds(0.5);
    testing_support::Finger finger{h};
    const int entries = static_cast<int>(board->Level().Line().size());
    finger.Down(board->PieceOfEntry(0)->transform().position().xy());
    for (int i = 1; i < entries; ++i)
        finger.MoveTo(board->PieceOfEntry(i)->transform().position().xy());
    finger.Up();
    h.Step();
    ASSERT_TRUE(board->Completed());
    EXPECT_EQ(PrefManager::GetInt("Daily_20270209", 0), 3);
    EXPECT_EQ(PrefManager::GetInt("DailyStreak", 0), 4) << "an earlier day does not count";
    ASSERT_EQ(Events("complete_daily").size(), 1u);
    EXPECT_EQ(Events("complete_daily")[0]["params"]["date"], "2027-02-09");
    // The complete panel's button goes back to the calendar, the day now marked.
    h.StepSeconds(3.6);
    TapObject("NextLevelButton");
    h.Step();
    if (Active("AdClose")) TapObject("AdClose");  // an interstitial when one is due
    h.StepSeconds(1.2);
    ASSERT_EQ(SceneName(), "Menu");
    calendar = Calendar();
    ASSERT_TRUE(calendar && calendar->Showing());
    EXPECT_EQ(calendar->StateOf(CellOf(calendar, 9)), DayState::Solved);
}

TEST_F(DailyMenuTest, PlayGoesOnIntoTheEndlessSeriesOnceTheNormalOneIsSolved) {
    PrefManager::SetInt("Normal_Level_Complete", 300);
    PrefManager::SetInt("Endless_Level_Complete", 4);
    OpenMenu();
    EXPECT_EQ(TextOf("PlayLabel"), "ENDLESS 5");
    TapObject("PlayButton");
    h.StepSeconds(1.2);
    ASSERT_EQ(SceneName(), "Main");
    GameBoard* board = engine::FindObjectOfType<GameBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Level().LevelNo(), 5);
    EXPECT_GT(board->Level().Points().size(), 3u);
}

TEST_F(DailyMenuTest, SolvedTilesShowTheirFigurePaintedOnceAndUnsolvedOnesTheirNumber) {
    PrefManager::SetInt("Normal_Level_Complete", 12);
    OpenMenu();
    const int paintedBefore = FigureThumbnails::Painted();
    std::vector<LevelTileUI*> tiles = ShowLevelList();
    LevelTileUI* solved = Tile(tiles, "Normal", 7);
    LevelTileUI* next = Tile(tiles, "Normal", 13);
    ASSERT_TRUE(solved && next);
    ASSERT_TRUE(solved->_thumbnail && next->_thumbnail);
    EXPECT_TRUE(solved->_thumbnail->gameObject().activeInHierarchy());
    EXPECT_EQ(solved->_thumbnail->sprite(), FigureThumbnails::Of(*solved->Level()));
    EXPECT_FALSE(solved->_lvlTxts[1]->gameObject().activeInHierarchy());
    EXPECT_FALSE(next->_thumbnail->gameObject().activeInHierarchy());
    EXPECT_TRUE(next->_lvlTxts[1]->gameObject().activeInHierarchy());
    EXPECT_EQ(next->_lvlTxts[1]->text(), "13");
    EXPECT_EQ(FigureThumbnails::Painted() - paintedBefore, 12);
    // Two solved figures never share a picture, and a second visit paints nothing new.
    EXPECT_NE(solved->_thumbnail->sprite(), Tile(tiles, "Normal", 8)->_thumbnail->sprite());
    h.engine().LoadSceneNow("Menu");
    h.Step();
    ShowLevelList();
    EXPECT_EQ(FigureThumbnails::Painted() - paintedBefore, 12);
}

}  // namespace
}  // namespace screens_test
