#pragma once
// Writes the loaded scenes as JSON, one entry per object in hierarchy order: its name, its path
// ("Canvas/Panel/Play"), whether it is active in the hierarchy, its layer, its world position,
// its position on screen in window pixels (origin top-left, y down: what `down X Y` and a real
// pointer use), and the type names of its components. Extra fields come from inspectors (text of
// world labels here; UI rectangles, texts and button states from the UI's inspector).
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class Component;
}

namespace strakka_app {

class SceneDump final {
  public:
    // Adds fields for one component to its object's entry.
    using Inspector = std::function<void(const engine::Component&, nlohmann::json& entry)>;
    // Screen pixels (origin bottom-left) to window pixels (origin top-left).
    using ToWindow = std::function<engine::Vector2(engine::Vector2 screen)>;

    static void AddInspector(Inspector inspector);
    static nlohmann::json Build(const ToWindow& toWindow);
    // False (with an error naming the file) when it cannot be written.
    static bool Write(const std::filesystem::path& file, const ToWindow& toWindow);
};

}  // namespace strakka_app
