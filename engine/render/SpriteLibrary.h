#pragma once
// Sprites by name, so that data and scenes can refer to them as text; one library per engine run.
// The built-in ones are made in code, each one world unit across, each when it is first asked
// for: the shapes "disc", "softdisc", "glow", "ring", "square", "rounded", "white" (1x1, for
// stretched fills and line segments). A game registers its own at start-up (its icons, drawn with
// TextureFactory::Icon, or loaded PNGs), drawn at once or, with RegisterLazy, on first use.
#include <functional>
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
    // Adds or replaces a sprite that `make` draws when it is first asked for.
    static void RegisterLazy(const std::string& name, std::function<SpritePtr()> make);
    static std::vector<std::string> Names();
    // A sprite one world unit across made from the texture, named; null for a null texture.
    static SpritePtr FromTexture(std::shared_ptr<Texture> texture, const std::string& name);
};

}  // namespace engine
