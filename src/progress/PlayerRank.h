#pragma once

#include <string>

#include "engine/render/Sprite.h"

// One step of the rank ladder: its display name and icon.
struct PlayerRank {
    std::string id;
    engine::SpritePtr icon;
};
