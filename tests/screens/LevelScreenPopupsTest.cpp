// The level screens with the real shared popups: home opens the quit-level popup, the fifth
// frontier level's move-on opens the special-level offer, and a solved special level opens the
// special-completed popup, whose button goes on to the next normal level.
#include <gtest/gtest.h>

#include "progress/PrefManager.h"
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

}  // namespace
}  // namespace screens_test
