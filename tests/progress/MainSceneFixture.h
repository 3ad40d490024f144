#pragma once
// The game scene "Main" built as the binary builds it, on the headless engine, with preferences
// and analytics in the test's own folder, and a finger that moves as a player's does.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "progress/LevelManager.h"
#include "puzzle/GameBoard.h"
#include "tests/support/Finger.h"
#include "tests/support/TestHarness.h"

namespace progress_test {

class MainSceneTest : public ::testing::Test {
  protected:
    MainSceneTest();
    ~MainSceneTest() override;

    // Stores the launch request the menu would make, loads "Main" and runs its first frame.
    void Enter(const std::string& series, int level);

    GameBoard* Board() const;
    Korvo::Strakka::Game::LevelManager* Manager() const;

    const std::filesystem::path& AnalyticsFile() const { return analyticsFile_; }
    // Every line of analytics.jsonl, parsed.
    std::vector<nlohmann::json> AnalyticsLines() const;
    // The lines with this event name.
    std::vector<nlohmann::json> Events(const std::string& name) const;

    // Drags the finger through the board's solution path in small steps, then lifts it.
    void DrawSolution();
    // After a solve: waits for the level-complete panel's move-on button and presses it.
    void MoveOn();
    void Down(engine::Vector2 world);
    void MoveTo(engine::Vector2 world, float step = 0.12f);
    void Up();
    engine::Vector2 EntryWorld(int entry) const;

    testing_support::TestHarness h{450, 800};
    testing_support::Finger finger{h};

  private:
    std::filesystem::path analyticsFile_;
};

}  // namespace progress_test
