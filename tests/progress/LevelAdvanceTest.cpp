// Playing on: a solved level gives way to the next one of its series (its name in the header),
// and a fresh start opens on the first level the player has not solved.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "progress/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;

// A missing header object or Text component comes back as "<no title>", so a failed comparison
// shows a readable value instead of dereferencing null.
std::string Title() {
    engine::GameObject* go = engine::GameObject::Find("LevelTitle");
    engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no title>";
}

TEST_F(MainSceneTest, ASolvedLevelGivesWayToTheNextAfterAPause) {
    Enter("Normal", 1);
    EXPECT_EQ(Title(), "level 1");
    DrawSolution();
    // Two samples bracket the pause: 0.6 s after the stroke the board must still show level 1, and
    // at 1.6 s it must show level 2. The switch may fall anywhere between them, so the exact delay
    // is not pinned down here.
    h.StepSeconds(0.6);
    EXPECT_EQ(Board()->Level().LevelNo(), 1) << "the solved figure stays on screen a moment";
    h.StepSeconds(1.0);
    EXPECT_EQ(Board()->Level().LevelNo(), 2);
    EXPECT_EQ(Title(), "level 2");
    EXPECT_EQ(GameManager::LoadGameDetails().Level(), 2);
    // back() on an empty vector is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(Events("start_level").empty());
    EXPECT_EQ(Events("start_level").back()["params"]["level"], "2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Normal_Level_Complete", 0), 1);
}

TEST_F(MainSceneTest, TheLastLevelOfASeriesStaysSolved) {
    Enter("Special", 60);
    EXPECT_EQ(Title(), "Special");
    DrawSolution();
    // Three seconds is well past the 1.6 s by which the test above sees the next level, so a board
    // still on 60 means no advance at all, not one still pending.
    h.StepSeconds(3.0);
    EXPECT_EQ(Board()->Level().LevelNo(), 60);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Special_Level_Complete", 0), 60);
}

TEST_F(MainSceneTest, AFreshStartOpensOnTheFirstUnsolvedNormalLevel) {
    struct Case {
        int solved;
        int expected;
    };
    for (const Case c : {Case{0, 1}, Case{9, 10}, Case{300, 300}, Case{5000, 300}}) {
        engine::PlayerPrefs::SetInt("Normal_Level_Complete", c.solved);
        Korvo::Strakka::RequestNextLevel();
        EXPECT_EQ(GameManager::LoadGameDetails().LevelId(), "Normal");
        EXPECT_EQ(GameManager::LoadGameDetails().Level(), c.expected) << "solved " << c.solved;
    }
    EXPECT_FALSE(Korvo::Strakka::RequestLevel("Special", 60).has_value());
    // An empty optional means the request was accepted and a filled one carries the reason for
    // refusal: 60 is the last level taken, 61 the first refused.
    const auto refused = Korvo::Strakka::RequestLevel("Special", 61);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, "the Special series has no level 61 (it has 60 levels)");
}

}  // namespace
}  // namespace progress_test
