// After a normal level: the level-complete panel a moment after the solve, the rank board
// filling with the level's points (and promoting), the rewarded bonus, the move-on control
// hidden at first, and where moving on leads (the next normal level, the frontier after a
// replay, the special-level offer after every fifth level, an interstitial only when due).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextureFactory.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/ShowHidable.h"
#include "progress/PlayerRankScriptObject.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "scenes/MenuScene.h"
#include "screens/LevelCompletePanel.h"
#include "sdk/RendererCapture.h"
#include "tests/monetization/DrawnFrames.h"
#include "tests/screens/LevelScreenFixture.h"
#include "ui/Icons.h"

namespace screens_test {
namespace {

// Looks the slider up by object name at each call, so it follows a reloaded scene. It gives -1
// when the object or its slider is missing, a value that the lower bounds and exact comparisons in
// these tests reject.
float SliderValue() {
    engine::GameObject* go = engine::GameObject::Find("Progress");
    auto* slider = go ? go->GetComponent<engine::Slider>() : nullptr;
    return slider ? slider->value() : -1.f;
}

TEST_F(LevelScreenTest, ThePanelFollowsTheSolveAfterAMomentAndItsRankBoardFillsWithTenPoints) {
    Enter("Normal", 1);
    DrawSolution();
    // The two stops at 0.28 and 0.32 s bracket the panel's delay of 0.3 s after the solve. The
    // later times written as 0.3 + x count from the moment the panel appears.
    StepToSinceSolve(0.28);
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr);
    StepToSinceSolve(0.32);
    ASSERT_NE(Active("LevelCompletePanel"), nullptr);
    EXPECT_NE(Active("GamePlayPanel"), nullptr) << "the gameplay panel stays under it";
    EXPECT_EQ(TextOf("RankText"), "Ranking: Novice");
    EXPECT_EQ(TextOf("NextLevel"), "next: level 2");

    h.Step(2);  // the fill begins: the points are kept at once
    EXPECT_EQ(PrefManager::GetInt("RankProgress", 0), 10);
    h.StepSeconds(0.5);
    // The stored points are already 10 here while the bar is still on its way, so the saved value
    // and the shown value have to be checked apart.
    EXPECT_GT(SliderValue(), 1.f);
    EXPECT_LT(SliderValue(), 9.f) << "the bar fills over a second";
    // Brings the wait to 1.1 s since the fill began, just past its one second.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(SliderValue(), 10.f);
    EXPECT_EQ(TextOf("Percent"), "10%");

    // "No, Thanks" comes after three seconds; it then loads level 2 (no ad in the capping
    // period of the start).
    EXPECT_EQ(Active("NextLevelText"), nullptr);
    // Stops at 3.2 s and then at 3.4 s after the solve, on either side of the control's three
    // seconds on the panel.
    StepToSinceSolve(0.3 + 2.9);
    EXPECT_EQ(Active("NextLevelButton"), nullptr);
    StepToSinceSolve(0.3 + 3.1);
    ASSERT_NE(Active("NextLevelText"), nullptr);
    EXPECT_EQ(TextOf("NextLevelText"), "No, Thanks");
    TapObject("NextLevelButton");
    h.Step();
    // An empty placement means that no ad overlay is up. The empty event list below is stricter:
    // an interstitial was not even attempted, since the fixture's capping period of 120 s is still
    // running.
    EXPECT_EQ(AdPlacement(), "");
    EXPECT_EQ(Manager()->Level().LevelNo(), 2);
    EXPECT_TRUE(Events("inter_attempt").empty());
    EXPECT_NE(Active("LevelCompletePanel"), nullptr) << "it goes with its hide animation";
    // The next level is already loaded while the old panel plays its hide animation, so its
    // absence can only be checked after this wait.
    StepPastHide();
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr);
}

// The panel's share button shares the solved figure itself: where the panel's card covers the
// stroke on the screen, the shared picture shows the stroke.
TEST_F(LevelScreenTest, TheSharedPictureShowsTheSolvedFigureThatThePanelCovers) {
    // The capture shares its renderer with the drawn frames, so the screen and the shared picture
    // have the same 450 by 800 pixel grid and one x, y pair can be compared across them.
    monetization_test::DrawnFrames drawn;
    ASSERT_TRUE(drawn.Open(h, 450, 800));
    capture = std::make_shared<sdk::RendererCapture>(drawn.renderer());
    Enter("Normal", 1);
    DrawSolution();
    // Midway along the stroke's first segment, in PNG rows (top-left origin).
    const engine::Vector2 a = Board()->PieceOfEntry(0)->transform().position().xy();
    const engine::Vector2 b = Board()->PieceOfEntry(1)->transform().position().xy();
    const engine::Vector2 onStroke = h.WorldToScreen((a + b) * 0.5f);
    const int x = static_cast<int>(onStroke.x);
    // Screen y counts up from the bottom while picture rows count down from the top: a point at y
    // = 300 lies in row 500.
    const int y = 800 - static_cast<int>(onStroke.y);
    // The stroke's colour has to be sampled now, before the panel comes up and covers it.
    const auto solved = drawn.Frame(h, "solved");
    ASSERT_TRUE(solved);
    const engine::Color stroke = solved->GetPixel(x, y);

    StepToSinceSolve(0.3);
    h.StepSeconds(1.0);  // the panel has grown in
    ASSERT_NE(Active("Card"), nullptr);
    // A precondition of the test: if the card missed this point, the shared picture would show the
    // stroke there whether or not the panel had been left out.
    ASSERT_TRUE(
        Active("Card")->GetComponent<engine::RectTransform>()->ScreenBounds().Contains(onStroke))
        << "the card covers that point of the stroke";
    const auto screen = drawn.Frame(h, "panel");
    ASSERT_TRUE(screen);
    // Sums the differences of the three colour channels and leaves alpha out. Channels that are
    // each off by 0.1 give 0.3, the least that counts as hidden below; each off by 0.02 gives
    // 0.06, the limit for a match.
    const auto distance = [](engine::Color p, engine::Color q) {
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    };
    ASSERT_GT(distance(screen->GetPixel(x, y), stroke), 0.3f) << "on the screen the card hides it";

    TapObject("ShareButton");
    // Leaves time for the picture to be written, since it is read back from the data folder next.
    h.StepSeconds(0.7);
    const auto shared =
        engine::TextureFactory::LoadPng(engine::DataFolder::Path() / "strakka_highscore.png");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width(), 450);
    EXPECT_LT(distance(shared->GetPixel(x, y), stroke), 0.06f)
        << "the shared picture shows the stroke there";
}

TEST_F(LevelScreenTest, TheCompletePanelGrowsInOverTheDimmedBoardAndIsFullyShownAfterwards) {
    Enter("Normal", 1);
    DrawSolution();
    StepToSinceSolve(0.3);
    // A few frames in, the animation has begun but is not over, which the state and scale checks
    // below rely on.
    h.Step(4);
    auto* panel = Active("LevelCompletePanel")->GetComponent<ShowHidable>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* card = Active("Card");
    ASSERT_NE(card, nullptr);
    // The dimming is an image on the panel's own object, while the card is an object of its own.
    // The card can thus grow by its scale while the dimming deepens by its alpha.
    auto* dim = panel->GetComponent<engine::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_LT(card->transform().localScale().x, 0.95f) << "the card is still growing";
    // Kept as a plain value, because the same image is read again once the animation has ended.
    const float dimMidway = dim->color().a;
    h.StepSeconds(0.5);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.f);
    EXPECT_GT(dim->color().a, dimMidway) << "the dimming has deepened";
    EXPECT_FLOAT_EQ(dim->color().a, 0.62f);
}

// Each case sets the stored progress, solves one level and reads rank and progress back. Levels 20
// and 21 start from the same 40 points and end at 50 and 45, which pins the step between ten and
// five points.
TEST_F(LevelScreenTest, TheLevelGrantsTenPointsUpToLevelTwentyAndFiveFromTwentyOne) {
    struct Case {
        int level;
        int progressBefore;
        int rankAfter;
        int progressAfter;
    };
    // 95 + 10 promotes: progress 5 one rank higher.
    for (const Case c : {Case{20, 40, 0, 50}, Case{21, 40, 0, 45}, Case{7, 95, 1, 5}}) {
        // With level - 1 levels completed, the level played is the frontier one. The stored values
        // are set before the level is loaded.
        PrefManager::SetInt("Normal_Level_Complete", c.level - 1);
        PrefManager::SetInt("RankProgress", c.progressBefore);
        PrefManager::SetInt("CurrentRank", 0);
        // Only the first case enters, as solvedAt is still -1 then. Later cases reload, because
        // Enter would add its completion handler a second time; the handler already in place
        // stamps each new solve.
        if (solvedAt < 0) {
            Enter("Normal", c.level);
        } else {
            Reload("Normal", c.level);
        }
        DrawSolution();
        StepToSinceSolve(0.4);
        EXPECT_EQ(PrefManager::GetInt("CurrentRank", 0), c.rankAfter) << "level " << c.level;
        EXPECT_EQ(PrefManager::GetInt("RankProgress", 0), c.progressAfter) << "level " << c.level;
        if (c.rankAfter == 1) {
            // The bar runs to the end, drops to 0 on the promotion and refills to 5.
            StepToSinceSolve(0.3 + 0.97);
            // The stops at 0.97 and 1.05 s bracket the promotion at the end of the first
            // one-second run; 2.1 s lies past the end of the second.
            EXPECT_GT(SliderValue(), 99.f);
            StepToSinceSolve(0.3 + 1.05);
            EXPECT_LT(SliderValue(), 1.f);
            StepToSinceSolve(0.3 + 2.1);
            EXPECT_FLOAT_EQ(SliderValue(), 5.f);
            EXPECT_EQ(TextOf("RankText"), "Ranking: Apprentice");
        }
    }
}

// Starting from 80, the solve gives 90 and the bonus 120. A rank takes 100 points, so the player
// ends one rank higher with 20 left over.
TEST_F(LevelScreenTest, TheBonusAdAddsThirtyPointsAndTurnsTheTextToContinue) {
    PrefManager::SetInt("RankProgress", 80);
    Enter("Normal", 1);
    DrawSolution();
    StepToSinceSolve(0.5);
    EXPECT_EQ(PrefManager::GetInt("RankProgress", 0), 90);

    TapObject("BonusRewardButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "for \"BonusLevelReward\"");
    h.StepSeconds(5.2);
    TapObject("AdClose");
    // A few frames after the close let the reward reach the stored rank and the panel.
    h.Step(3);
    EXPECT_EQ(PrefManager::GetInt("CurrentRank", 0), 1);
    EXPECT_EQ(PrefManager::GetInt("RankProgress", 0), 20);
    EXPECT_EQ(Active("BonusRewardButton"), nullptr);
    EXPECT_EQ(TextOf("NextLevelText"), "Continue");
}

// Level 10 is a fifth level on the frontier, so the offer opens. Level 5 is a fifth one too, but
// with 12 completed it is a replay and leads to 13. Level 4 is on the frontier without being a
// fifth one and leads to 5. The next field is not read where an offer is expected.
TEST_F(LevelScreenTest, MovingOnOpensTheOfferAfterEveryFifthFrontierLevelAndOtherwiseTheFrontier) {
    struct Case {
        int completed;  // before the solve
        int level;
        bool offer;
        int next;
    };
    for (const Case c : {Case{9, 10, true, 0}, Case{12, 5, false, 13}, Case{3, 4, false, 5}}) {
        // The fixture's record grows over the whole test, so an offer from an earlier case would
        // otherwise count against the next one.
        popups.clear();
        PrefManager::SetInt("Normal_Level_Complete", c.completed);
        if (solvedAt < 0) {
            Enter("Normal", c.level);
        } else {
            Reload("Normal", c.level);
        }
        DrawSolution();
        // Past the 3.3 s at which the move-on control appears; tapped earlier, there would be
        // nothing to hit.
        StepToSinceSolve(3.5);
        TapObject("NextLevelButton");
        h.Step();
        StepPastHide();
        EXPECT_EQ(Active("LevelCompletePanel"), nullptr) << "level " << c.level;
        if (c.offer) {
            EXPECT_EQ(popups, std::vector<std::string>{"offer"});
            EXPECT_EQ(Manager()->Level().LevelNo(), c.level) << "the offer decides what is next";
        } else {
            EXPECT_TRUE(popups.empty()) << "level " << c.level;
            EXPECT_EQ(Manager()->Level().LevelNo(), c.next);
        }
    }
}

TEST_F(LevelScreenTest, WhenAnInterstitialIsDueMovingOnLoadsTheNextLevelOnlyAfterItCloses) {
    // Has to come before Enter, which loads the remote values that set the period. EndCapping then
    // waits the shortened period out before the solve.
    ShortCapping();
    Enter("Normal", 1);
    EndCapping();
    DrawSolution();
    StepToSinceSolve(3.5);
    TapObject("NextLevelButton");
    h.Step();
    EXPECT_EQ(AdPlacement(), "for \"NextLevel\"");
    EXPECT_NE(Active("LevelCompletePanel"), nullptr) << "the panel stays up under the ad";
    // The level number stays at 1 while the ad is up and changes only after the close, so the load
    // hangs on the ad's end and not on the tap.
    EXPECT_EQ(Manager()->Level().LevelNo(), 1);
    TapObject("AdClose");
    h.Step(2);
    EXPECT_EQ(Manager()->Level().LevelNo(), 2);
    StepPastHide();
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr);
}

TEST_F(LevelScreenTest, AtTheEndOfTheSeriesAndTheTopOfTheLadderTheBoardSaysSo) {
    Enter("Normal", 1);
    auto* ladder = ResourceManager::PlayerRankScriptObject();
    ASSERT_NE(ladder, nullptr);
    const int last = static_cast<int>(ladder->ranks.size()) - 1;
    PrefManager::SetInt("Normal_Level_Complete", 299);
    PrefManager::SetInt("CurrentRank", last);
    PrefManager::SetInt("RankProgress", 97);
    Reload("Normal", 300);
    DrawSolution();
    StepToSinceSolve(2.0);
    EXPECT_EQ(TextOf("NextLevel"), "all levels done");
    EXPECT_EQ(TextOf("RankText"), "Ranking: " + ladder->ranks.back().id);
    EXPECT_EQ(PrefManager::GetInt("CurrentRank", 0), last);
    // Level 300 grants five points, and 97 + 5 = 102 would promote. With no rank above, the
    // progress is held at 99 instead of wrapping to 2.
    EXPECT_EQ(PrefManager::GetInt("RankProgress", 0), 99);
    EXPECT_FLOAT_EQ(SliderValue(), 99.f) << "the bar holds where the progress stays";
}

TEST_F(LevelScreenTest, StarsFollowTheHelpTakenAndTheBestOfEachLevelIsKept) {
    // The stars the panel shows, as the player reads them: '*' filled, 'o' outlined.
    const auto shownStars = [this] {
        // Any text other than the two star glyphs turns into '?', so a wrong or missing glyph
        // fails the comparison visibly.
        std::string shown;
        for (const char* name : {"Star1", "Star2", "Star3"}) {
            const std::string glyph = TextOf(name);
            shown += glyph == Korvo::Strakka::Ui::Icons::Star         ? '*'
                     : glyph == Korvo::Strakka::Ui::Icons::StarBorder ? 'o'
                                                                      : '?';
        }
        return shown;
    };
    const auto tap = [this](const char* button) {
        TapObject(button);
        h.Step(2);
    };
    // Draws one segment first, so that an undo or a restart has something to take back.
    const auto firstSegmentThen = [this, &tap](const char* button) {
        DrawSegments(1);
        h.Step();
        tap(button);
    };
    enum class Help { None, Undo, Restart, Hint, HintThenRestart };
    struct Case {
        const char* what;
        Help help;
        int stars;
        const char* shown;
    };
    // An undo or a restart costs one star and a hint two. The last case shows that the costs do
    // not add up and that a restart does not wipe out the hint.
    const Case cases[] = {
        {"no help", Help::None, 3, "***"},
        {"an undo", Help::Undo, 2, "**o"},
        {"a restart", Help::Restart, 2, "**o"},
        {"a hint", Help::Hint, 1, "*oo"},
        {"a hint, then a restart", Help::HintThenRestart, 1, "*oo"},
    };
    Enter("Normal", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case stores three stars, and the best is kept; without this, the weaker cases
        // would read back 3 instead of their own result.
        engine::PlayerPrefs::DeleteKey("Stars_Normal_3");
        Reload("Normal", 3);
        // Forgets the previous solve, so StepToSinceSolve fails if this drawing does not complete
        // the level, rather than counting from an old time.
        solvedAt = -1.0;
        if (c.help == Help::Undo) firstSegmentThen("UndoButton");
        if (c.help == Help::Restart) firstSegmentThen("RestartButton");
        if (c.help == Help::Hint || c.help == Help::HintThenRestart) tap("HintButton");
        if (c.help == Help::HintThenRestart) firstSegmentThen("RestartButton");
        DrawSolution();
        StepToSinceSolve(0.5);
        EXPECT_EQ(PrefManager::GetInt("Stars_Normal_3", 0), c.stars);
        EXPECT_EQ(shownStars(), c.shown);
    }
    // A weaker solve later keeps the best: one star now, three stored.
    PrefManager::SetInt("Stars_Normal_3", 3);
    Reload("Normal", 3);
    solvedAt = -1.0;
    tap("HintButton");
    DrawSolution();
    StepToSinceSolve(0.5);
    EXPECT_EQ(shownStars(), "*oo") << "the panel shows this solve";
    EXPECT_EQ(PrefManager::GetInt("Stars_Normal_3", 0), 3);
}

// A daily puzzle keeps its stars under its day (Daily_<yyyymmdd>), earned as on any level; a
// weaker solve of the same day later keeps the best.
TEST_F(LevelScreenTest, ADailyPuzzleStoresTheStarsItsSolveEarnedUnderItsDay) {
    // The clock is put on the puzzle's own day before the level is entered.
    h.clock().SetLocalNow(engine::DateTime(2027, 3, 1, 9, 0));
    const char* key = "Daily_20270301";
    Enter("Daily", 20270301);
    DrawSegments(1);
    h.Step();
    TapObject("UndoButton");
    h.Step(2);
    DrawSolution();
    StepToSinceSolve(0.5);
    EXPECT_EQ(PrefManager::GetInt(key, 0), 2) << "an undo: two stars";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Stars_Daily_20270301")) << "kept once, by day";

    Reload("Daily", 20270301);
    solvedAt = -1.0;
    TapObject("HintButton");
    h.Step(2);
    DrawSolution();
    StepToSinceSolve(0.5);
    // The hint makes this solve worth one star, so a plain overwrite would leave 1 here.
    EXPECT_EQ(PrefManager::GetInt(key, 0), 2) << "a hinted solve later keeps the best";
}

TEST_F(LevelScreenTest, TheTitleNamesANamedFigureAndTheTakenBonusLeavesALineInItsPlace) {
    Enter("Normal", 1);
    DrawSolution();
    StepToSinceSolve(0.5);
    const std::string name = Manager()->Level().Name();
    ASSERT_FALSE(name.empty()) << "level 1 shows a library figure";
    EXPECT_EQ(TextOf("Title"), "You drew a " + name + "!");
    // Called directly with names that level 1 does not supply: one that takes "an", and an empty
    // one that falls back to the general title.
    EXPECT_EQ(Korvo::Strakka::Game::LevelCompletePanel::TitleFor("anchor"), "You drew an anchor!");
    EXPECT_EQ(Korvo::Strakka::Game::LevelCompletePanel::TitleFor(""), "Level Complete!");

    EXPECT_EQ(Active("BonusNote"), nullptr);
    TapObject("BonusRewardButton");
    h.Step();
    h.StepSeconds(5.2);
    TapObject("AdClose");
    h.Step(3);
    EXPECT_EQ(Active("BonusRewardButton"), nullptr);
    ASSERT_NE(Active("BonusNote"), nullptr) << "the bonus's place is not left empty";
    EXPECT_EQ(TextOf("BonusNote"), "+30 rank points added");
}

TEST_F(LevelScreenTest, AfterTheLastLevelTheEndingCountsTheStarsAndLeadsIntoTheEndlessSeries) {
    Enter("Normal", 1);
    PrefManager::SetInt("Normal_Level_Complete", 299);
    // Two stars on each of the 299 earlier levels make 598. The unaided solve of level 300 adds
    // three, so the ending shows 601 out of 300 * 3 = 900.
    for (int n = 1; n <= 299; ++n) PrefManager::SetInt("Stars_Normal_" + std::to_string(n), 2);
    Reload("Normal", 300);
    solvedAt = -1.0;
    DrawSolution();
    StepToSinceSolve(3.5);
    EXPECT_EQ(TextOf("NextLevel"), "all levels done");
    TapObject("NextLevelButton");
    h.Step();
    StepPastHide();
    // Level 300 is a fifth frontier level as well, so the end of the series has to take precedence
    // over the offer.
    EXPECT_TRUE(popups.empty()) << "no special offer after the last level";
    ASSERT_NE(Active("EndingScreen"), nullptr);
    EXPECT_EQ(Active("LevelCompletePanel"), nullptr);
    EXPECT_EQ(TextOf("Summary"), "You solved all 300 levels");
    EXPECT_EQ(TextOf("Stars"), std::to_string(299 * 2 + 3) + " of 900 stars");
    EXPECT_EQ(Manager()->Level().LevelNo(), 300) << "nothing was reloaded";

    EXPECT_EQ(TextOf("WayOnButton/Text"), "Play endless");
    TapObject("WayOnButton");
    h.StepSeconds(1.0);
    EXPECT_EQ(Active("EndingScreen"), nullptr);
    EXPECT_EQ(Manager()->LevelId(), "Endless");
    EXPECT_EQ(Manager()->Level().LevelNo(), 1);
    EXPECT_FALSE(Manager()->Level().Points().empty()) << "a made level is on the board";
}

}  // namespace
}  // namespace screens_test
