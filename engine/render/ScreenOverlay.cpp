#include "engine/render/ScreenOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// One list per engine. Overlays that outlive it (none should) find no list and have nothing to
// leave.
struct OverlayRegistry {
    std::vector<ScreenOverlay*> overlays;
};
std::vector<ScreenOverlay*>& Registry() {
    return Engine::Current().services().Get<OverlayRegistry>().overlays;
}
}  // namespace

ScreenOverlay::~ScreenOverlay() {
    Engine* engine = Engine::TryCurrent();
    if (auto* registry = engine ? engine->services().Find<OverlayRegistry>() : nullptr)
        std::erase(registry->overlays, this);
}

void ScreenOverlay::Register(ScreenOverlay* overlay) {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), overlay) != r.end()) return;
    r.push_back(overlay);
    DrawnState::Changed();
}

void ScreenOverlay::Unregister(ScreenOverlay* overlay) {
    auto& r = Registry();
    if (std::erase(r, overlay) > 0) DrawnState::Changed();
}

const std::vector<ScreenOverlay*>& ScreenOverlay::All() {
    return Registry();
}

}  // namespace engine
