#pragma once

// Values shared by the board, the camera and the layout of the game screen.
struct Constants final {
    static constexpr bool VERTICAL_DIRECTION = true;
    // World units the camera shows across the screen.
    static constexpr float WORLD_SIZE = 7.0f;
};
