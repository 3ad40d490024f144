// The level manager in the real game scene: what entering "Main" loads, what restarts and the
// other load forms do, what a drawn solution records, and the analytics lines of each load.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "monetization/FirebaseManager.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/Piece.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

using Korvo::Strakka::Game::LevelManager;
using Korvo::Strakka::MyGame::GameManager;

// Searches the scene instead of asking the board, so pieces left behind by an earlier load would
// show up as a surplus.
int PieceCount() {
    return static_cast<int>(engine::FindObjectsOfType<Piece>().size());
}

// Relies on Points() holding a cell once while Line() holds indices into it. A path 0, 1, 2, 0 has
// four entries but three points, and so needs three pieces.
int DistinctPoints(const ILevel& level) {
    return static_cast<int>(level.Points().size());
}

TEST_F(MainSceneTest, EnteringLoadsTheRequestedLevelAndLogsItsStart) {
    int loaded = 0;
    int loadedNo = -1;
    // Subscribed before Enter, because the level is loaded inside that call and a later handler
    // would miss it.
    LevelManager::LevelLoaded() += [&](const ILevel& level) {
        ++loaded;
        loadedNo = level.LevelNo();
    };
    Enter("Normal", 7);

    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->CurrentState(), LevelManager::State::Playing);
    EXPECT_EQ(Manager()->LevelId(), "Normal");
    EXPECT_EQ(Board()->Level().LevelNo(), 7);
    // Comparing the points as well as the number catches a board that carries the right number
    // with another level's figure.
    EXPECT_EQ(Board()->Level().Points(), ResourceManager::GetLevel("Normal", 7).Points());
    EXPECT_EQ(PieceCount(), DistinctPoints(Board()->Level()));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(loadedNo, 7);
    EXPECT_EQ(GameManager::TotalGameCount(), 1);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info, "Level Loaded:7"));

    const auto starts = Events("start_level");
    ASSERT_EQ(starts.size(), 1u);
    // The whole params object is compared, so an additional key fails the test, as would a level
    // written as a number instead of a string.
    EXPECT_EQ(starts[0]["params"], (nlohmann::json{{"level", "7"}}));
    EXPECT_TRUE(Events("retry_level").empty());
}

TEST_F(MainSceneTest, RestartLogsARetryAndRebuildsTheSameLevel) {
    Enter("Normal", 2);
    // Draws only the first segment of the path. The two points it leaves are what the restart has
    // to clear; without them the check for an empty line below would prove nothing.
    Down(EntryWorld(0));
    MoveTo(EntryWorld(1));
    Up();
    ASSERT_EQ(Board()->CurrentLinePoints().size(), 2u);

    // The second argument decides which event is logged: "Restart" gives retry_level, so the
    // single start_level further down is still the one from Enter. The series is not passed and
    // stays the current one.
    Manager()->LoadLevel(2, "Restart");
    h.Step();
    EXPECT_TRUE(Board()->CurrentLinePoints().empty());
    EXPECT_EQ(Board()->Level().LevelNo(), 2);
    EXPECT_EQ(PieceCount(), DistinctPoints(Board()->Level()));
    EXPECT_EQ(GameManager::TotalGameCount(), 2);
    const auto retries = Events("retry_level");
    ASSERT_EQ(retries.size(), 1u);
    EXPECT_EQ(retries[0]["params"]["level"], "2");
    EXPECT_EQ(Events("start_level").size(), 1u);
}

// Analytics name the level the board shows, not the number asked for.
TEST_F(MainSceneTest, ANormalRequestBeyondTheEndLoadsTheLastLevelAndNamesItInAnalytics) {
    Enter("Normal", 100000);
    // The last level is read from ResourceManager so that the test holds when the series grows,
    // and the check above zero keeps an empty series from passing as a match.
    const int last = ResourceManager::CurrentLevelMax();
    ASSERT_GT(last, 0);
    EXPECT_EQ(Board()->Level().LevelNo(), last);
    EXPECT_EQ(Events("start_level").at(0)["params"]["level"], std::to_string(last));
}

TEST_F(MainSceneTest, TheThreeArgumentFormSwitchesTheSeries) {
    Enter("Normal", 1);
    Manager()->LoadLevel("Special", 2, "");
    h.Step();
    EXPECT_EQ(Manager()->LevelId(), "Special");
    EXPECT_EQ(Board()->Level().Points(), ResourceManager::GetLevel("Special", 2).Points());
    // An empty mode counts as an ordinary start, so the event at index 0 comes from Enter and the
    // one at index 1 from the switch to "Special".
    const auto starts = Events("start_level");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["params"]["level"], "2");
}

TEST_F(MainSceneTest, DrawingTheSolutionRaisesTheResultOnceAndRecordsTheCompletion) {
    int completed = 0;
    LevelManager::LevelCompleted() += [&](const ILevel& level) {
        ++completed;
        EXPECT_EQ(level.LevelNo(), 1);
        // The completion is stored before the screens hear of it.
        EXPECT_EQ(ResourceManager::GetCompletedLevel("Normal"), 1);
    };
    Enter("Normal", 1);
    int results = 0;
    // GameResulted belongs to one board, so it can be subscribed only after Enter has built that
    // board; LevelCompleted is static and is taken before.
    Board()->GameResulted += [&] { ++results; };

    DrawSolution();
    h.StepSeconds(1.0);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Manager()->CurrentState(), LevelManager::State::GameOver);
    // The default of -1 tells a key that was never written from a stored value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Normal_Level_Complete", -1), 1);

    // Dragging over the solved figure again changes nothing.
    DrawSolution();
    h.StepSeconds(1.0);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(MainSceneTest, ReplayingAnOldLevelKeepsTheHigherCompletionButStillAnnouncesIt) {
    engine::PlayerPrefs::SetInt("Normal_Level_Complete", 9);
    int completed = 0;
    LevelManager::LevelCompleted() += [&](const ILevel&) { ++completed; };
    Enter("Normal", 3);
    DrawSolution();
    h.Step(5);
    EXPECT_EQ(completed, 1);
    // Stored progress only rises: solving 3 with 9 already stored leaves 9. A plain overwrite
    // would put the player's next unsolved level back from 10 to 4.
    EXPECT_EQ(ResourceManager::GetCompletedLevel("Normal"), 9);
}

TEST_F(MainSceneTest, TheNextLoadTakesTheSelectedLinesColourForLineAndPieces) {
    Enter("Normal", 1);
    const auto* shop = ResourceManager::ShopItemScriptObject();
    ASSERT_NE(shop, nullptr);
    // Index 2 is read below, so the shop needs at least three lines. With no "Line" stored, the
    // board uses index 0.
    ASSERT_GE(shop->Lines.size(), 3u);
    EXPECT_EQ(Board()->LineColor(), shop->Lines[0].lineColor);

    // The selection is picked up by a load, so the level is loaded again after the value is
    // stored. Both colours are already in place when LoadLevel returns, with no frame stepped
    // between.
    engine::PlayerPrefs::SetInt("Line", 2);
    Manager()->LoadLevel(1, "");
    EXPECT_EQ(Board()->LineColor(), shop->Lines[2].lineColor);
    EXPECT_EQ(Board()->PieceColor(), shop->Lines[2].lineColor);
}

// A special level the series lacks never gives an empty board: the next normal level is played,
// and the error names what was asked for.
TEST_F(MainSceneTest, AMissingSpecialLevelPlaysTheNextNormalLevelInstead) {
    // With 4 stored as solved, the next normal level is 5, which is the one the fallback must
    // choose.
    engine::PlayerPrefs::SetInt("Normal_Level_Complete", 4);
    Enter("Special", 9999);
    EXPECT_EQ(Manager()->LevelId(), "Normal");
    EXPECT_EQ(Board()->Level().LevelNo(), 5);
    EXPECT_EQ(PieceCount(), DistinctPoints(Board()->Level()));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error,
                                 "the Special series has no level 9999; Normal level 5"));
    EXPECT_EQ(Events("start_level").at(0)["params"]["level"], "5");
    // Solving the replacement must count for the series really played, so the completion goes to
    // "Normal" and moves from 4 to 5.
    DrawSolution();
    h.StepSeconds(1.0);
    EXPECT_EQ(ResourceManager::GetCompletedLevel("Normal"), 5);
}

TEST_F(MainSceneTest, TheSurvivingManagersAreMadeOnceAndTheLevelManagerPerScene) {
    Enter("Normal", 1);
    LevelManager* first = Manager();
    // Entering again replaces the scene's own LevelManager, while ResourceManager and
    // FirebaseManager live on; a count of one shows that the second entry did not add another
    // copy. The game count reaches 2 because it also outlives the scene.
    Enter("Normal", 2);
    EXPECT_EQ(engine::FindObjectsOfType<ResourceManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Korvo::FirebaseManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_NE(Manager(), first);
    EXPECT_EQ(LevelManager::Instance(), Manager());
    EXPECT_EQ(Board()->Level().LevelNo(), 2);
    EXPECT_EQ(GameManager::TotalGameCount(), 2);
}

TEST_F(MainSceneTest, LoadGameEntersTheGameSceneOnTheRequestedLevel) {
    Enter("Normal", 1);
    LoadGameDetails request;
    request.SetLevelId("Normal");
    request.SetLevel(4);
    // Unlike Enter, which loads the scene at once, this goes through the fade. The samples at 0.3
    // s and 0.8 s bracket the switch: level 1 is still there at the first and level 4 is on the
    // board at the second.
    GameManager::LoadGame(request, true, 1.f);
    h.StepSeconds(0.3);  // still fading out of the level the player was on
    EXPECT_EQ(Board()->Level().LevelNo(), 1);
    h.StepSeconds(0.5);
    EXPECT_EQ(Board()->Level().LevelNo(), 4);
    EXPECT_EQ(Events("start_level").back()["params"]["level"], "4");
}

}  // namespace
}  // namespace progress_test
