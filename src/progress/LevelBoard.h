#pragma once
// The board a level is played on, as the level manager drives it. The scene that puts the two
// together fills it from the board view, so the manager (the game's state) knows no view. Every
// member answers for the board as it is now: once the board is gone, `load` reports false, the
// questions answer false and `resulted` gives none.
#include <functional>
#include <optional>

#include "core/ILevel.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace Korvo::Strakka::Game {

struct LevelBoard {
    // What a level is laid out with besides its figure.
    struct Look {
        engine::SpritePtr pieceIcon;
        // The shop's line colour, for the lines and the pieces; none keeps the board's own.
        std::optional<engine::Color> lineColor;
    };

    // Clears the board and lays `level` out on it; false when there is no board.
    std::function<bool(const ILevel& level, const Look& look)> load;
    // Whether a hint, an undo was used on the level on the board.
    std::function<bool()> usedHint;
    std::function<bool()> usedUndo;
    // Raised when the figure is drawn; null when there is no board.
    std::function<engine::Event<>*()> resulted;
};

}  // namespace Korvo::Strakka::Game
