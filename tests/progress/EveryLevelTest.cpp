// Every shipped level played to the end as a player plays it: the real "Main" scene on the
// headless engine, the level launched as the menu launches it, and a stroke computed from the
// level data (the cell under each point of its solution path) dragged as touches frame by frame.
// Each level is logged once as started, and must end solved and stored as solved.
#include <gtest/gtest.h>

#include <string>

#include "core/Levels.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "progress/ProgressAssets.h"
#include "puzzle/BoardTile.h"
#include "tests/progress/MainSceneFixture.h"

namespace progress_test {
namespace {

class EveryLevelTest : public MainSceneTest {
  protected:
    void PlayWholeSeries(const std::string& series, std::size_t expectedLevels) {
        ProgressAssets::RegisterLoaders();
        const Levels* levels = engine::Resources::Load<Levels>(series);
        ASSERT_NE(levels, nullptr) << series;
        ASSERT_EQ(levels->levels().size(), expectedLevels) << series;
        std::size_t startedBefore = 0;
        for (const Level& level : levels->levels()) {
            const int n = level.LevelNo();
            Enter(series, n);
            ASSERT_NE(Board(), nullptr) << series << " " << n;
            ASSERT_EQ(Board()->Level().LevelNo(), n) << series;
            ASSERT_FALSE(Board()->Completed()) << series << " " << n;
            const auto started = Events("start_level");
            ASSERT_EQ(started.size(), startedBefore + 1) << series << " " << n;
            EXPECT_EQ(started.back()["params"]["level"], std::to_string(n)) << series;
            startedBefore = started.size();

            const auto& points = level.Points();
            const auto& line = level.Line();
            BoardTile* first = Board()->TryGetCell(points.at(line.at(0)));
            ASSERT_NE(first, nullptr) << series << " " << n;
            Down(first->transform().position().xy());
            for (std::size_t i = 1; i < line.size(); ++i) {
                BoardTile* cell = Board()->TryGetCell(points.at(line[i]));
                ASSERT_NE(cell, nullptr) << series << " " << n << " entry " << i;
                MoveTo(cell->transform().position().xy());
            }
            Up();
            h.Step();

            ASSERT_TRUE(Board()->Completed())
                << series << " level " << n << " is not solved by its own path";
            EXPECT_EQ(engine::PlayerPrefs::GetInt(series + "_Level_Complete", 0), n) << series;
        }
    }
};

TEST_F(EveryLevelTest, EveryNormalLevelPlaysToTheEnd) {
    PlayWholeSeries("Normal", 300);
}

TEST_F(EveryLevelTest, EverySpecialLevelPlaysToTheEnd) {
    PlayWholeSeries("Special", 60);
}

}  // namespace
}  // namespace progress_test
