#pragma once

// How the game scene was entered: from the menu, or from the level editor's Play button.
enum class GameType { Normal = 0, Editor = 1 };
