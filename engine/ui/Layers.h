#pragma once
// The named object layers. UI objects live on layer 5 ("UI"); the board's pieces on layer 9.
#include <string_view>

namespace engine {

struct Layers final {
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Pieces = 9;
    static constexpr int Count = 32;
};

class LayerMask final {
  public:
    // The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // The bit of a layer (0 for an out-of-range one), for physics queries.
    static int GetMask(int layer) { return layer >= 0 && layer < Layers::Count ? 1 << layer : 0; }
};

}  // namespace engine
