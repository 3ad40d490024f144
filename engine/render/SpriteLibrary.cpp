#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {

using Registry = std::map<std::string, SpritePtr, std::less<>>;
using Makers = std::map<std::string, std::function<SpritePtr()>, std::less<>>;

SpritePtr Named(std::shared_ptr<Texture> tex, const std::string& name) {
    tex->name = name;
    auto sprite = Sprite::Create(tex, static_cast<float>(tex->width()));
    sprite->name = name;
    return sprite;
}

// The built-in shapes and how to draw each. Drawing every sprite at once takes milliseconds, a
// good part of a start-up, and a run needs only some: each is drawn when first asked for.
Makers BuiltIns() {
    const auto shape = [](const char* name, std::shared_ptr<Texture> (*draw)()) {
        return std::pair<const std::string, std::function<SpritePtr()>>(
            name, [name, draw] { return Named(draw(), name); });
    };
    return {
        shape("disc", [] { return TextureFactory::Disc(128); }),
        shape("softdisc", [] { return TextureFactory::Disc(32, 10.f); }),
        shape("glow", [] { return TextureFactory::Glow(128); }),
        shape("ring", [] { return TextureFactory::Ring(128, 12.f); }),
        shape("square", [] { return TextureFactory::Solid(Color::White(), 32, 32); }),
        shape("rounded", [] { return TextureFactory::RoundedRect(128, 128, 28.f); }),
        shape("white", [] { return TextureFactory::Solid(Color::White(), 1, 1); }),
    };
}

// The sprites of this engine's run: those drawn or registered so far, and those that are drawn
// when first asked for (the built-in shapes, and whatever the game registers that way).
struct SpriteRegistry {
    Registry sprites;
    Makers makers = BuiltIns();
};
SpriteRegistry& Library() {
    return Engine::Current().services().Get<SpriteRegistry>();
}

}  // namespace

SpritePtr SpriteLibrary::Get(std::string_view name) {
    SpriteRegistry& r = Library();
    if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second;
    const auto maker = r.makers.find(name);
    if (maker == r.makers.end()) return nullptr;
    SpritePtr sprite = maker->second();
    r.sprites.emplace(maker->first, sprite);
    return sprite;
}

bool SpriteLibrary::Has(std::string_view name) {
    const SpriteRegistry& r = Library();
    if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second != nullptr;
    return r.makers.count(name) > 0;
}

void SpriteLibrary::Register(const std::string& name, SpritePtr sprite) {
    if (sprite && sprite->name.empty()) sprite->name = name;
    Library().sprites[name] = std::move(sprite);
}

void SpriteLibrary::RegisterLazy(const std::string& name, std::function<SpritePtr()> make) {
    SpriteRegistry& r = Library();
    r.sprites.erase(name);
    r.makers[name] = [name, make = std::move(make)] {
        SpritePtr sprite = make();
        if (sprite && sprite->name.empty()) sprite->name = name;
        return sprite;
    };
}

std::vector<std::string> SpriteLibrary::Names() {
    const SpriteRegistry& r = Library();
    std::vector<std::string> out;
    for (const auto& [name, _] : r.sprites) out.push_back(name);
    for (const auto& [name, _] : r.makers)
        if (!r.sprites.count(name)) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

SpritePtr SpriteLibrary::FromTexture(std::shared_ptr<Texture> texture, const std::string& name) {
    if (!texture) return nullptr;
    return Named(std::move(texture), name);
}

}  // namespace engine
