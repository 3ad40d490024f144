#pragma once
// A game board built as the game scene builds it, on the headless engine, with a finger that
// moves the way a player's does: in small steps, one frame each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Level.h"
#include "engine/core/Vector2.h"
#include "puzzle/GameBoard.h"
#include "scenes/PuzzleSceneBuilder.h"
#include "tests/support/Finger.h"
#include "tests/support/TestHarness.h"

namespace puzzle_test {

// Square with one diagonal: 0(-1,-1) 1(1,-1) 2(1,1) 3(-1,1); path 0 1 2 3 0 2.
Level Square();
// Ten segments snaking up the board, eleven distinct points.
Level Snake();
// Two triangles sharing the centre point, which the path visits three times.
Level Bowtie();
// Four points on a row: 0(-3,0) 1(-1,0) 2(1,0) 3(3,0), path 0 1 2 3.
Level Row();
// Three path entries: 0(0,0) 1(2,0) 2(2,2).
Level Tiny();

class PuzzleTest : public ::testing::Test {
  protected:
    PuzzleTest();
    ~PuzzleTest() override;

    void Load(const Level& level);

    engine::Vector2 PointWorld(int pointIndex) const;
    engine::Vector2 EntryWorld(int entry) const;

    // Finger down on a world point (one frame).
    void Down(engine::Vector2 world);
    // Finger moves to a world point in steps of at most `step` units, a frame per step.
    void MoveTo(engine::Vector2 world, float step = 0.12f);
    void Up();
    // Down on the first point, slowly through the others, up on the last.
    void Drag(const std::vector<engine::Vector2>& path);
    // Drags through the given point indices.
    void DragPoints(const std::vector<int>& points);

    // The stroke as point indices of the level (-1 for a piece that is not a point).
    std::vector<int> Stroke() const;
    int PointIndexOf(const Piece* piece) const;

    testing_support::TestHarness h{450, 800};
    PuzzleSceneBuilder::Result scene;
    GameBoard* board = nullptr;
    int results = 0;
    std::vector<std::string> sounds;
    testing_support::Finger finger{h};
};

}  // namespace puzzle_test
