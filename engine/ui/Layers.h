#pragma once
// The object layers. The engine names its own (UI objects live on layer 5, "UI"); a game names
// the layers it uses at start-up (SetLayerName), for the engine's run.
#include <string>
#include <string_view>

namespace engine {

struct Layers final {
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Count = 32;
};

class LayerMask final {
  public:
    // The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // Names a layer for the running engine. Refused (false, with an error) for an out-of-range
    // layer, one of the engine's own, or a name another layer already has.
    static bool SetLayerName(int layer, std::string_view name);
    // The bit of a layer (0 for an out-of-range one), for physics queries.
    static int GetMask(int layer) { return layer >= 0 && layer < Layers::Count ? 1 << layer : 0; }
};

}  // namespace engine
