#pragma once

#include "engine/core/Ref.h"
#include "puzzle/GameBoard.h"
#include "puzzle/HandController.h"
#include "puzzle/InputController.h"
#include "puzzle/PenController.h"
#include "engine/render/Camera.h"

// Builds the board part of the game scene: the camera (7 world units across), the board
// centred in the upper part of the screen with its templates, the touch routing, the pen and
// the tutorial hand. Call it inside a scene builder; the caller wires the board's services
// (sounds, selected line colour, pen icon) and calls GameBoard::Setup.
class PuzzleSceneBuilder final {
public:
    struct Options {
        int rows = 7;
        float width = 6.6f;
        float spacing = 0.05f;
        // The board centre's height above the middle of the screen, in world units.
        float boardCenterY = 1.3f;
    };
    struct Result {
        engine::Camera* camera = nullptr;
        GameBoard* board = nullptr;
        InputController* input = nullptr;
        Korvo::Strakka::PenController* pen = nullptr;
        Korvo::Strakka::HandController* hand = nullptr;
    };

    static Result Build();
    static Result Build(const Options& options);
};
