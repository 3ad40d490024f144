#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <map>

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

using Maker = std::shared_ptr<Texture> (*)();

// The built-in sprites and how to draw each. Drawing all of them takes milliseconds, a good
// part of a start-up, and most runs need only a few: each is drawn when first asked for.
const std::map<std::string, Maker, std::less<>>& BuiltIns() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"dot", [] { return TextureFactory::Icon("dot", 128); }},
        {"star", [] { return TextureFactory::Icon("star", 128); }},
        {"heart", [] { return TextureFactory::Icon("heart", 128); }},
        {"diamond", [] { return TextureFactory::Icon("diamond", 128); }},
        {"flower", [] { return TextureFactory::Icon("flower", 128); }},
        {"moon", [] { return TextureFactory::Icon("moon", 128); }},
        {"sun", [] { return TextureFactory::Icon("sun", 128); }},
        {"leaf", [] { return TextureFactory::Icon("leaf", 128); }},
        {"drop", [] { return TextureFactory::Icon("drop", 128); }},
        {"bolt", [] { return TextureFactory::Icon("bolt", 128); }},
        {"disc", [] { return TextureFactory::Disc(128); }},
        {"softdisc", [] { return TextureFactory::Disc(32, 10.f); }},
        {"glow", [] { return TextureFactory::Glow(128); }},
        {"ring", [] { return TextureFactory::Ring(128, 12.f); }},
        {"square", [] { return TextureFactory::Solid(Color::White(), 32, 32); }},
        {"rounded", [] { return TextureFactory::RoundedRect(128, 128, 28.f); }},
        {"white", [] { return TextureFactory::Solid(Color::White(), 1, 1); }},
    };
    return makers;
}

// What has been drawn or registered so far.
Registry& Sprites() {
    static Registry registry;
    return registry;
}

}  // namespace

SpritePtr SpriteLibrary::Get(std::string_view name) {
    auto& r = Sprites();
    if (auto it = r.find(name); it != r.end()) return it->second;
    const auto& makers = BuiltIns();
    const auto maker = makers.find(name);
    if (maker == makers.end()) return nullptr;
    SpritePtr sprite = Named(maker->second(), maker->first);
    r.emplace(maker->first, sprite);
    return sprite;
}

bool SpriteLibrary::Has(std::string_view name) {
    const auto& r = Sprites();
    if (auto it = r.find(name); it != r.end()) return it->second != nullptr;
    return BuiltIns().count(name) > 0;
}

void SpriteLibrary::Register(const std::string& name, SpritePtr sprite) {
    if (sprite && sprite->name.empty()) sprite->name = name;
    Sprites()[name] = std::move(sprite);
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : Sprites()) out.push_back(name);
    for (const auto& [name, _] : BuiltIns())
        if (!Sprites().count(name)) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<std::string>& SpriteLibrary::IconNames() {
    static const std::vector<std::string> names{"dot",  "star", "heart", "diamond", "flower",
                                                "moon", "sun",  "leaf",  "drop",    "bolt"};
    return names;
}

}  // namespace engine
