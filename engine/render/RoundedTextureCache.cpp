/*
 * Returns a shared rounded-rectangle sprite for a size, radius and softness, painting it only when
 * the key is new. The map and the paint count live in the current engine's services.
 */
#include "engine/render/RoundedTextureCache.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {
// Radius and softness in hundredths of a pixel: what tells two paintings apart.
using Key = std::tuple<int, int, long, long>;
struct RoundedSprites {
    std::map<Key, SpritePtr> sprites;
    int painted = 0;
};
RoundedSprites& Cache() {
    return Engine::Current().services().Get<RoundedSprites>();
}
}  // namespace

SpritePtr RoundedTextureCache::Get(int width, int height, float radius, float softness) {
    RoundedSprites& cache = Cache();
    // Rounding to hundredths gives nearly equal floats one key: radii 8.001 and 8.004 both become
    // 800 and share the sprite painted first.
    const Key key{width, height, std::lround(radius * 100.f), std::lround(softness * 100.f)};
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
    // The name leaves out softness and rounds the radius to whole pixels, so different entries can
    // share a name.
    SpritePtr sprite = SpriteLibrary::FromTexture(
        TextureFactory::RoundedRect(width, height, radius, softness),
        "rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
            std::to_string(static_cast<int>(std::lround(radius))));
    ++cache.painted;
    cache.sprites.emplace(key, sprite);
    return sprite;
}

int RoundedTextureCache::Painted() {
    return Cache().painted;
}

}  // namespace engine
