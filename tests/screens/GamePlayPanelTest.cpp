// The screen around the board as a player meets it: the hint button with and without hints, undo
// and restart (disabled until the first segment, through an interstitial only when one is due),
// the timed bonus button, the title, and the hints a special level pays.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/RoundedTextureCache.h"
#include "engine/ui/RectTransform.h"
#include "framework/ShowHidable.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/Piece.h"
#include "tests/screens/LevelScreenFixture.h"

namespace screens_test {
namespace {

// The level screen's cards and pills are painted on its first build only: a later load of the
// scene (the next level, a restart) reuses them.
TEST_F(LevelScreenTest, ALaterBuildOfTheLevelScreenPaintsNoRoundedCard) {
    // This first build is the one allowed to paint; the count taken after it is the baseline for
    // both reloads, one of them into another series.
    Enter("Normal", 3);
    const int painted = engine::RoundedTextureCache::Painted();
    EXPECT_GT(painted, 0);
    Reload("Normal", 4);
    Reload("Special", 1);
    EXPECT_EQ(engine::RoundedTextureCache::Painted(), painted);
}

// Follows one hint through its life: none in stock, one granted by the ad, then spent on the
// board. The second press must therefore behave differently from the first, although the same
// button is tapped.
TEST_F(LevelScreenTest, WithNoHintsTheHintButtonPlaysTheBuyHintAdAndTheRewardGrantsOne) {
    PrefManager::SetInt("Hints", 0);
    Enter("Normal", 3);
    const int clicks = h.Plays("Click");

    TapObject("HintButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "for \"BuyHint\"");
    EXPECT_TRUE(Board()->PieceOfEntry(0)->Numbers().empty()) << "no hint is shown for the ad";
    h.StepSeconds(5.2);
    // Checked before the ad is closed: the reward comes from watching the ad, not from the close
    // button.
    EXPECT_EQ(ResourceManager::Hints(), 1);
    TapObject("AdClose");
    h.Step(2);
    ASSERT_EQ(AdPlacement(), "");

    TapObject("HintButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "") << "with a hint in stock no ad is asked for";
    ASSERT_FALSE(Board()->PieceOfEntry(0)->Numbers().empty());
    // Entry 0 is where the solution line starts, so its first number is 1. Showing it uses up the
    // granted hint, taking the stock from 1 to 0.
    EXPECT_EQ(Board()->PieceOfEntry(0)->Numbers().front(), 1);
    EXPECT_EQ(ResourceManager::Hints(), 0);
    // The tap on AdClose lies between the two presses, so the exact count also shows that closing
    // the ad adds no click.
    EXPECT_EQ(h.Plays("Click"), clicks + 2) << "each press of the hint button clicks";
}

// The order of steps matters here: the capping period of the start covers the first undo,
// EndCapping makes the second one wait for an ad, and closing that ad starts the period that
// covers the restart.
TEST_F(LevelScreenTest, UndoAndRestartWaitForTheFirstSegmentAndGoThroughAnInterstitialWhenDue) {
    ShortCapping();
    Enter("Normal", 3);
    EXPECT_FALSE(Interactable("UndoButton"));
    EXPECT_FALSE(Interactable("RestartButton"));
    TapObject("UndoButton");  // disabled: nothing happens
    h.Step();
    EXPECT_EQ(AdPlacement(), "");

    // In the capping period of the start: undo acts at once, without an ad.
    DrawSegments(2);
    h.Step();
    EXPECT_TRUE(Interactable("UndoButton"));
    EXPECT_TRUE(Interactable("RestartButton"));
    TapObject("UndoButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "");
    // Two segments were drawn and one was undone, which leaves a single segment with its two end
    // points.
    EXPECT_EQ(Board()->CurrentStroke().Points().size(), 2u);
    EXPECT_TRUE(Events("inter_attempt").empty());

    // Once due, undo waits for the interstitial to close.
    EndCapping();
    TapObject("UndoButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "for \"Undo_Normal_3\"");
    // The undo is held back while the ad is up, so the two points are still there.
    EXPECT_EQ(Board()->CurrentStroke().Points().size(), 2u);
    TapObject("AdClose");
    h.Step(2);
    // Undoing the last segment also removes the point it started from: the count goes from 2 to 0,
    // not to 1, and the button is disabled again.
    EXPECT_EQ(Board()->CurrentStroke().Points().size(), 0u);
    EXPECT_FALSE(Interactable("UndoButton"));

    // Restart in the capping period the closed ad started: at once, as a retry.
    DrawSegments(1);
    h.Step();
    TapObject("RestartButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "");
    EXPECT_TRUE(Board()->CurrentStroke().Empty());
    ASSERT_EQ(Events("retry_level").size(), 1u);
    EXPECT_EQ(Events("retry_level")[0]["params"]["level"], "3");
    EXPECT_EQ(Manager()->Level().LevelNo(), 3);
}

TEST_F(LevelScreenTest, RestartWhenAnInterstitialIsDueReloadsOnlyAfterTheAdCloses) {
    ShortCapping();
    Enter("Normal", 3);
    EndCapping();
    DrawSegments(1);
    h.Step();
    TapObject("RestartButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "for \"Restart_Normal_3\"");
    // While the ad is open nothing has been restarted or reported: the drawing and the missing
    // retry event are checked together, so neither can run ahead of the close.
    EXPECT_FALSE(Board()->CurrentStroke().Empty());
    EXPECT_TRUE(Events("retry_level").empty());
    h.StepSeconds(5.2);
    TapObject("AdClose");
    h.Step(2);
    EXPECT_TRUE(Board()->CurrentStroke().Empty());
    EXPECT_EQ(Events("retry_level").size(), 1u);
}

TEST_F(LevelScreenTest, TheBonusButtonShowsFromTwentyToFortySecondsAndPaysTwoHints) {
    Enter("Normal", 3);
    // The level time Enter has already used up. Subtracting it below makes the first wait end at
    // 19.8 s, just before the button is due, and the next 0.4 s end at 20.2 s, just after.
    const double entered = 0.6 + 2 * testing_support::TestHarness::kFrame;
    h.StepSeconds(19.8 - entered);
    EXPECT_EQ(Active("BonusAdButton"), nullptr);
    h.StepSeconds(0.4);
    engine::GameObject* bonus = Active("BonusAdButton");
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->GetComponent<engine::Animation>()->IsPlaying("Show"));

    // Compared with the stock before the tap, so the check does not depend on how many hints a new
    // player starts with.
    const int hints = ResourceManager::Hints();
    TapObject("BonusAdButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "for \"BonusAd\"");
    h.StepSeconds(5.2);
    TapObject("AdClose");
    h.Step(2);
    EXPECT_EQ(ResourceManager::Hints(), hints + 2);

    // Moves the counted time on to 40.1 s: 20.2 s had passed at the tap, then 5.2 s of ad and
    // three single frames, which leaves 14.7 s less those frames. Stopping just after 40 s catches
    // the Hide clip while it still plays.
    h.StepSeconds(40.1 - 20.2 - 5.2 - 3 * testing_support::TestHarness::kFrame);
    ASSERT_NE(Active("BonusAdButton"), nullptr) << "the hide clip hides it, the object stays";
    EXPECT_TRUE(bonus->GetComponent<engine::Animation>()->IsPlaying("Hide"));
}

TEST_F(LevelScreenTest, TheTitleNamesTheLevelAndASpecialLevelPaysTwoHintsThenMovesOn) {
    PrefManager::SetInt("Normal_Level_Complete", 12);
    // The key must be absent at first, or the 0 read after Enter could be left over from earlier.
    // The default of 1 in that read makes a missing key fail too.
    ASSERT_FALSE(PrefManager::HasKey("IsFirstTime"));
    Enter("Normal", 12);
    EXPECT_EQ(PrefManager::GetInt("IsFirstTime", 1), 0) << "the game scene was entered";
    EXPECT_EQ(TextOf("LevelTitle"), "level 12");
    const int hints = ResourceManager::Hints();
    DrawSolution();
    h.Step();
    EXPECT_EQ(ResourceManager::Hints(), hints) << "a normal level pays no hints";

    h.StepSeconds(4.0);  // past the level-complete panel's first moments
    Reload("Special", 3);
    EXPECT_EQ(TextOf("LevelTitle"), "Special 3");
    DrawSolution();
    h.Step();
    EXPECT_EQ(ResourceManager::Hints(), hints + 2);
    StepToSinceSolve(0.28);
    // Together with the check at 0.32 s this pins the delay of the result to between 0.28 and 0.32
    // s after the solve.
    EXPECT_TRUE(popups.empty()) << "the result waits a moment";
    StepToSinceSolve(0.32);
    ASSERT_EQ(popups, std::vector<std::string>{"special-completed"});
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr) << "no rank board after a special level";
    specialNext();
    h.Step();
    EXPECT_EQ(Manager()->LevelId(), "Normal");
    // Twelve normal levels are stored as solved, so play goes on at 12 + 1 = 13, not at the number
    // after Special 3.
    EXPECT_EQ(Manager()->Level().LevelNo(), 13);
}

// Gives the object's current vertical offset, which is its rest position only once the slide is
// over. A missing object gives -9999; if it is missing in both reads, the mid-slide comparisons
// fail, because -9999 is not beyond itself by 1.
float RestOffset(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition().y : -9999.f;
}

TEST_F(LevelScreenTest, ThePanelSlidesInFromTheEdgesWhenALevelIsEntered) {
    Enter("Normal", 3);
    // Enter has already stepped past the slide, so these are rest positions. They can be compared
    // after the reload because both levels use the same panel layout.
    const float barAtRest = RestOffset("TopBar");
    const float undoAtRest = RestOffset("UndoButton");
    Reload("Normal", 4);
    auto* panel = Active("GamePlayPanel")->GetComponent<ShowHidable>();
    ASSERT_NE(panel, nullptr);
    // Three frames are enough for the slide to have begun but not finished; the margin of 1 in the
    // comparisons keeps a rounding difference from counting as movement.
    h.Step(3);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_GT(RestOffset("TopBar"), barAtRest + 1.f) << "the top bar is still coming down";
    EXPECT_LT(RestOffset("UndoButton"), undoAtRest - 1.f) << "the bottom row is still rising";
    h.StepSeconds(0.5);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_FLOAT_EQ(RestOffset("TopBar"), barAtRest);
    EXPECT_FLOAT_EQ(RestOffset("UndoButton"), undoAtRest);
}

TEST_F(LevelScreenTest, EveryPieceOfASpecialLevelWearsTheSpecialIconAndANormalOneItsOwn) {
    struct Case {
        const char* series;
        int level;
        const char* icon;
    };
    // Normal level 2 names the star; special level 3 names the dot but is drawn with sparkles.
    bool entered = false;
    for (const Case c :
         {Case{"Normal", 2, "star"}, Case{"Special", 3, "sparkle"}, Case{"Normal", 3, "heart"}}) {
        // Only the first case enters the level screen; the later ones reload it, so the icon must
        // also change when a level of the other series was shown before.
        if (!entered) {
            entered = true;
            Enter(c.series, c.level);
        } else {
            Reload(c.series, c.level);
        }
        ASSERT_NE(Board(), nullptr);
        const std::vector<Piece*> pieces = Board()->Pieces();
        // Without this an empty board would skip the loop below and pass with no piece checked.
        ASSERT_FALSE(pieces.empty()) << c.series << " " << c.level;
        for (const Piece* piece : pieces) {
            ASSERT_NE(piece->Sprite(), nullptr) << c.series << " " << c.level;
            EXPECT_EQ(piece->Sprite()->name, c.icon) << c.series << " " << c.level;
        }
    }
}

}  // namespace
}  // namespace screens_test
