/*
 * Maps layer numbers to names and back, using the engine's fixed table and a table of game names
 * held in the running engine's services. NameOf joins the two, and both lookups and the duplicate
 * check in SetLayerName go through it. With no engine running, only the fixed names are found.
 */
#include "engine/ui/Layers.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Layers not listed here stay empty, which is what marks them as free for the game to name.
constexpr std::array<std::string_view, Layers::Count> kEngineNames = [] {
    std::array<std::string_view, Layers::Count> names{};
    names[Layers::Default] = "Default";
    names[Layers::TransparentFX] = "TransparentFX";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[Layers::Water] = "Water";
    names[Layers::UI] = "UI";
    return names;
}();

// The names the game gave, for this engine's run.
struct GameLayerNames {
    std::array<std::string, Layers::Count> names;
};

// Callers must have checked the range. The view may point into the game's table, so renaming that
// layer can invalidate it.
std::string_view NameOf(int layer) {
    const auto i = static_cast<std::size_t>(layer);
    if (!kEngineNames[i].empty()) return kEngineNames[i];
    Engine* engine = Engine::TryCurrent();
    const GameLayerNames* game = engine ? engine->services().Find<GameLayerNames>() : nullptr;
    return game ? std::string_view(game->names[i]) : std::string_view();
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers have empty names, so without this an empty search would return the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < Layers::Count; ++i)
        if (NameOf(i) == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::Count) return {};
    return NameOf(layer);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    const std::string what = "Layer " + std::to_string(layer) + " \"" + std::string(name) + "\"";
    if (layer < 0 || layer >= Layers::Count) {
        Log::Error(what + ": layers are 0 to " + std::to_string(Layers::Count - 1));
        return false;
    }
    if (!kEngineNames[static_cast<std::size_t>(layer)].empty()) {
        Log::Error(what + ": the engine's own layer keeps its name");
        return false;
    }
    // Giving a layer its current name again passes.
    if (const int other = NameToLayer(name); other >= 0 && other != layer) {
        Log::Error(what + ": layer " + std::to_string(other) + " already has that name");
        return false;
    }
    Engine::Current().services().Get<GameLayerNames>().names[static_cast<std::size_t>(layer)] =
        name;
    return true;
}

}  // namespace engine
