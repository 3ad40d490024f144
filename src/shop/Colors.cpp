/*
 * Loads the palette through the resource store and checks its JSON strictly. Default makes sure
 * the loader is registered before it asks for the asset, and the store then uses Read to parse the
 * file. A single bad entry rejects the whole palette, so callers never get a partial one.
 */
#include "shop/Colors.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/AssetReader.h"
#include "engine/storage/Resources.h"

namespace {

struct LoaderRegistered {
    bool done = false;
};

}  // namespace

Colors* Colors::Default() {
    // The flag is kept among the current engine's services, not in a static, so registration is
    // tracked per engine.
    auto& registered = engine::Engine::Current().services().Get<LoaderRegistered>();
    if (!registered.done) RegisterLoader();
    return engine::Resources::Load<Colors>("Colors");
}

void Colors::RegisterLoader() {
    engine::Resources::RegisterLoader<Colors>("Colors", &Colors::Read);
    engine::Engine::Current().services().Get<LoaderRegistered>().done = true;
}

std::unique_ptr<Colors> Colors::Read(const nlohmann::json& root, engine::AssetReader& reader) {
    const nlohmann::json* list = reader.Array(root, "", "_colors");
    if (list == nullptr) return nullptr;
    auto colors = std::make_unique<Colors>();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = engine::AssetReader::Element("_colors", i);
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_array() || (entry.size() != 3 && entry.size() != 4)) {
            reader.Fail(where, "expected [r, g, b] or [r, g, b, a]");
            return nullptr;
        }
        // Alpha keeps this 1 when an entry has three parts: [0.2, 0.4, 0.6] becomes opaque.
        float c[4] = {1.f, 1.f, 1.f, 1.f};
        for (std::size_t k = 0; k < entry.size(); ++k) {
            const nlohmann::json& part = entry[k];
            // The type test has to come first, because get<double> throws on a value such as a
            // string.
            if (!part.is_number() || part.get<double>() < 0.0 || part.get<double>() > 1.0) {
                reader.Fail(engine::AssetReader::Element(where, k),
                            "expected a number from 0 to 1");
                return nullptr;
            }
            c[k] = part.get<float>();
        }
        colors->_colors.push_back({c[0], c[1], c[2], c[3]});
    }
    return colors;
}
