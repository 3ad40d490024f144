#pragma once
// The game's colour palette, the data asset "Colors": a list of colours in authored order.
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class AssetReader;
}

class Colors final {
  public:
    std::vector<engine::Color> _colors;

    // The palette asset, loaded by its name on every call (the resource store keeps the loaded
    // file); null when it is missing or malformed (the latter logged with the file and field).
    static Colors* Default();
    // The colour at `i`; an index past the end is the caller's mistake and throws
    // std::out_of_range.
    const engine::Color& operator[](std::size_t i) const { return _colors.at(i); }
    std::size_t size() const { return _colors.size(); }
    auto begin() const { return _colors.begin(); }
    auto end() const { return _colors.end(); }

    // Registers the loader of "Colors" files with the resource store (Default does it when needed).
    static void RegisterLoader();
    static std::unique_ptr<Colors> Read(const nlohmann::json& root, engine::AssetReader& reader);
};
