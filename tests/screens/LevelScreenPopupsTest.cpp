// The level screens with the real shared popups: home opens the quit-level popup, the fifth
// frontier level's move-on opens the special-level offer, and a solved special level opens the
// special-completed popup, whose button goes on to the next normal level.
#include <gtest/gtest.h>

#include "core/Levels.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "tests/screens/LevelScreenFixture.h"

namespace screens_test {
namespace {

class LevelScreenPopupsTest : public LevelScreenTest {
  protected:
    LevelScreenPopupsTest() { recordPopups = false; }
};

TEST_F(LevelScreenPopupsTest, HomeOpensTheQuitPopupAndItsStayButtonKeepsTheLevel) {
    Enter("Normal", 3);
    TapObject("HomeButton");
    h.StepSeconds(0.5);
    ASSERT_NE(Active("QuitChallengePopup"), nullptr);
    TapObject("NoButton");
    h.StepSeconds(1.0);
    EXPECT_EQ(Active("QuitChallengePopup"), nullptr);
    EXPECT_EQ(Manager()->Level().LevelNo(), 3);
}

TEST_F(LevelScreenPopupsTest, TheFifthLevelOpensTheOfferAndASpecialLevelItsCompletedPopup) {
    PrefManager::SetInt("Normal_Level_Complete", 9);
    Enter("Normal", 10);
    DrawSolution();
    StepToSinceSolve(3.5);
    TapObject("NextLevelButton");
    h.StepSeconds(0.5);
    ASSERT_NE(Active("SpecialLevelPopup"), nullptr);
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr);

    Reload("Special", 2);
    DrawSolution();
    StepToSinceSolve(0.8);
    ASSERT_NE(Active("SpecialCompletedPopup"), nullptr);
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr);
    TapObject("OkButton");
    h.StepSeconds(1.0);
    EXPECT_EQ(Manager()->LevelId(), "Normal");
    EXPECT_EQ(Manager()->Level().LevelNo(), 11);
    EXPECT_EQ(Active("SpecialCompletedPopup"), nullptr);
}

// The offer opens after a fifth frontier level only while a special level is left to play;
// past the last one the move-on goes straight to the next normal level, with no ad asked for.
TEST_F(LevelScreenPopupsTest, PastTheLastSpecialLevelTheOfferDoesNotOpen) {
    Enter("Normal", 10);
    ASSERT_EQ(ResourceManager::SpecialLevel()->levels().size(), 60u);
    for (const int specialsSolved : {59, 60}) {
        PrefManager::SetInt("Normal_Level_Complete", 9);
        PrefManager::SetInt("Special_Level_Complete", specialsSolved);
        Reload("Normal", 10);
        DrawSolution();
        StepToSinceSolve(3.5);
        TapObject("NextLevelButton");
        h.StepSeconds(0.5);
        if (specialsSolved == 59) {
            EXPECT_NE(Active("SpecialLevelPopup"), nullptr);
            EXPECT_EQ(Manager()->Level().LevelNo(), 10) << "the offer decides what is next";
        } else {
            EXPECT_EQ(Active("SpecialLevelPopup"), nullptr);
            EXPECT_EQ(Manager()->LevelId(), "Normal");
            EXPECT_EQ(Manager()->Level().LevelNo(), 11);
            EXPECT_EQ(AdPlacement(), "");
        }
    }
}

// With the whole normal series solved, every way on goes into the endless series, and the
// analytics line names the level loaded there (1), not the normal number asked for (301): the
// last screen's way on (with special levels left or not: no offer comes between) and the
// special-completed popup's Continue.
TEST_F(LevelScreenPopupsTest, AfterTheLastNormalLevelEveryWayOnLoadsTheEndlessSeriesAndNamesIt) {
    Enter("Normal", 1);
    struct Case {
        const char* way;
        int specialsSolved;
    };
    for (const Case c : {Case{"WayOnButton", 3}, Case{"WayOnButton", 60}, Case{"Continue", 3}}) {
        PrefManager::SetInt("Normal_Level_Complete", 300);
        PrefManager::SetInt("Special_Level_Complete", c.specialsSolved);
        const bool special = std::string(c.way) == "Continue";
        Reload(special ? "Special" : "Normal", special ? 2 : 300);
        DrawSolution();
        StepToSinceSolve(special ? 0.8 : 3.5);
        const std::size_t starts = Events("start_level").size();
        if (special) {
            TapObject("OkButton");
        } else {
            TapObject("NextLevelButton");
            h.StepSeconds(0.8);
            EXPECT_EQ(Active("SpecialLevelPopup"), nullptr) << c.specialsSolved;
            TapObject("WayOnButton");
        }
        h.StepSeconds(1.0);
        ASSERT_EQ(Events("start_level").size(), starts + 1) << c.way << ": one level loaded";
        EXPECT_EQ(Manager()->LevelId(), "Endless") << c.way;
        EXPECT_EQ(Manager()->Level().LevelNo(), 1) << c.way;
        EXPECT_EQ(Events("start_level").back()["params"]["level"], "1") << c.way;
    }
}

}  // namespace
}  // namespace screens_test
