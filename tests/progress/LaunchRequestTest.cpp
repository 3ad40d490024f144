// The launch request of a start without a chosen level: the first level the player has not
// solved; a level the series does not have is refused with what it has.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "progress/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;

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
    const auto refused = Korvo::Strakka::RequestLevel("Special", 61);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, "the Special series has no level 61 (it has 60 levels)");
}

}  // namespace
}  // namespace progress_test
