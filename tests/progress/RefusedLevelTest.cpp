// A level the loader refuses leaves a gap in its series. The player must never meet it as an
// empty board: the next-level step, the first unsolved level at start-up and a direct load all go
// on with the level after the gap, and the log says which level was stepped over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "progress/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

namespace fs = std::filesystem;
using Korvo::Strakka::MyGame::GameManager;

class RefusedLevelTest : public MainSceneTest {
  protected:
    RefusedLevelTest() {
        // The shipped normal series with level 2's path pointing at a point it does not have
        // (one level per line in the file: line 0 is the header, line 2 is level 2).
        std::ifstream in(fs::path(STRAKKA_SOURCE_DIR) / "assets" / "Normal.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string series = text.str();
        std::size_t at = 0;
        for (int line = 0; line < 2; ++line) at = series.find('\n', at) + 1;
        const std::size_t path = series.find("\"line\": [", at) + 9;
        series.insert(path, "99,");
        const fs::path assets = h.TempDir() / "assets";
        fs::create_directories(assets);
        std::ofstream(assets / "Normal.json") << series;
        std::vector<fs::path> search{assets};
        for (const fs::path& folder : engine::Resources::DefaultSearchPath())
            search.push_back(folder);
        engine::Resources::SetSearchPath(search);
        engine::Resources::UnloadAll();
    }

    bool Skipped() const {
        return log.Contains(engine::LogLevel::Error, "Normal level 2 could not be loaded") &&
               log.Contains(engine::LogLevel::Error, "level 3 is played instead");
    }

    engine::LogCapture log;
};

TEST_F(RefusedLevelTest, TheNextLevelAfterASolveStepsOverIt) {
    Enter("Normal", 1);
    DrawSolution();
    MoveOn();
    EXPECT_EQ(Board()->Level().LevelNo(), 3);
    EXPECT_FALSE(Board()->Level().Points().empty());
    EXPECT_EQ(GameManager::LoadGameDetails().Level(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Normal_Level_Complete", 0), 1);
    EXPECT_TRUE(Skipped());
}

TEST_F(RefusedLevelTest, StartUpAndDirectLoadsOpenOnTheLevelAfterIt) {
    engine::PlayerPrefs::SetInt("Normal_Level_Complete", 1);
    Korvo::Strakka::RequestNextLevel();
    EXPECT_EQ(GameManager::LoadGameDetails().Level(), 3);
    EXPECT_TRUE(Skipped());

    log.Clear();
    ASSERT_FALSE(Korvo::Strakka::RequestLevel("Normal", 2).has_value());
    EXPECT_EQ(GameManager::LoadGameDetails().Level(), 3);
    EXPECT_TRUE(Skipped());

    Enter("Normal", 3);
    log.Clear();
    Manager()->LoadLevel(2, "Restart");
    EXPECT_EQ(Board()->Level().LevelNo(), 3);
    EXPECT_FALSE(Board()->Level().Points().empty());
    EXPECT_TRUE(Skipped());
}

}  // namespace
}  // namespace progress_test
