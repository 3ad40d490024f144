#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "puzzle/GameBoard.h"
#include "puzzle/HandController.h"
#include "puzzle/HintButton.h"
#include "puzzle/HintText.h"
#include "puzzle/InputController.h"
#include "puzzle/PenController.h"
#include "puzzle/SnapToNearestGrid.h"

namespace Korvo {
class AudioManager;
}
namespace engine {
class Engine;
class EventSystem;
}  // namespace engine

// Builds the board part of the game scene: the camera (7 world units across), the board
// centred in the upper part of the screen with its templates, the touch routing, the pen, the
// tutorial hand, and on a canvas the hint button with the stock and a header panel snapped to
// the board's top edge. Call it inside a scene builder; the caller wires the board's services
// (sounds, selected line colour, pen icon) and the hint stock, and calls GameBoard::Setup.
class PuzzleSceneBuilder final {
  public:
    struct Options {
        int rows = 7;
        // Narrow enough that a point on the board's edge keeps 32 px (at 450 px wide) from the
        // screen's edge, clear of a phone's gesture zones.
        float width = 6.2f;
        float spacing = 0.05f;
        // The board centre's height above the middle of the screen, in world units.
        float boardCenterY = 1.3f;
        // One event system per scene: leave it out when the scene makes its own.
        bool makeEventSystem = true;
        // The hint button and the header canvas (benchmarks leave them out to time the board).
        bool makeInterface = true;
        // The audio manager the board's sounds go through (none: straight to the device).
        engine::Ref<Korvo::AudioManager> audio;
    };
    struct Result {
        engine::Camera* camera = nullptr;
        GameBoard* board = nullptr;
        InputController* input = nullptr;
        Korvo::Strakka::PenController* pen = nullptr;
        Korvo::Strakka::HandController* hand = nullptr;
        engine::Canvas* canvas = nullptr;
        // The scene's event system (none when left out and the scene has not made its own yet).
        engine::EventSystem* eventSystem = nullptr;
        engine::Button* hintButton = nullptr;
        Korvo::Strakka::HintButton* hintBadge = nullptr;
        Korvo::Game::HintText* hintText = nullptr;
        // A header strip whose bottom edge snaps to the top edge of the board's cells.
        Korvo::Strakka::Game::SnapToNearestGrid* header = nullptr;
    };

    // Builds into the active scene of `e`.
    static Result Build(engine::Engine& e);
    static Result Build(engine::Engine& e, const Options& options);

    // Wires the hint stock: the badge shows `stock`; a click asks `trySpend` for one hint (false
    // when none is left) and then shows it on the board.
    static void WireHints(const Result& scene, std::function<int()> stock,
                          std::function<bool()> trySpend);
};
