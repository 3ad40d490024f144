#pragma once
// Sprites by name, so that data and scenes can refer to them as text. The built-in ones are made
// in code on first use, each one world unit across: the piece icons "dot", "star", "heart",
// "diamond", "flower", "moon", "sun", "leaf", "drop", "bolt", and the shapes "disc", "softdisc",
// "glow", "ring", "square", "rounded", "white" (1x1, for stretched fills and line segments).
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary final {
public:
    // The sprite of that name, or null when none is registered.
    static SpritePtr Get(std::string_view name);
    static bool Has(std::string_view name);
    // Adds or replaces a sprite (a game's own, a loaded PNG).
    static void Register(const std::string& name, SpritePtr sprite);
    static std::vector<std::string> Names();
    // The names of the built-in piece icons.
    static const std::vector<std::string>& IconNames();
};

}  // namespace engine
