#include "engine/render/SpriteLibrary.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {

using Registry = std::map<std::string, SpritePtr, std::less<>>;

SpritePtr Named(std::shared_ptr<Texture> tex, const std::string& name) {
    tex->name = name;
    auto sprite = Sprite::Create(tex, static_cast<float>(tex->width()));
    sprite->name = name;
    return sprite;
}

Registry MakeBuiltIns() {
    Registry r;
    r["disc"] = Named(TextureFactory::Disc(128), "disc");
    r["softdisc"] = Named(TextureFactory::Disc(32, 10.f), "softdisc");
    r["glow"] = Named(TextureFactory::Glow(128), "glow");
    r["ring"] = Named(TextureFactory::Ring(128, 12.f), "ring");
    r["square"] = Named(TextureFactory::Solid(Color::White(), 32, 32), "square");
    r["rounded"] = Named(TextureFactory::RoundedRect(128, 128, 28.f), "rounded");
    r["white"] = Named(TextureFactory::Solid(Color::White(), 1, 1), "white");
    return r;
}

// The sprites of this engine's run: the built-in shapes, then whatever the game registers.
struct SpriteRegistry {
    Registry sprites = MakeBuiltIns();
};
Registry& Sprites() { return Engine::Current().services().Get<SpriteRegistry>().sprites; }

}  // namespace

SpritePtr SpriteLibrary::Get(std::string_view name) {
    auto& r = Sprites();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

bool SpriteLibrary::Has(std::string_view name) { return Get(name) != nullptr; }

void SpriteLibrary::Register(const std::string& name, SpritePtr sprite) {
    if (sprite && sprite->name.empty()) sprite->name = name;
    Sprites()[name] = std::move(sprite);
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : Sprites()) out.push_back(name);
    return out;
}

SpritePtr SpriteLibrary::FromTexture(std::shared_ptr<Texture> texture, const std::string& name) {
    if (!texture) return nullptr;
    return Named(std::move(texture), name);
}

}  // namespace engine
