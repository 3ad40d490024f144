#include "engine/render/ScreenOverlay.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<ScreenOverlay*>& Registry() {
    static std::vector<ScreenOverlay*> overlays;
    return overlays;
}
}  // namespace

ScreenOverlay::~ScreenOverlay() { Unregister(this); }

void ScreenOverlay::Register(ScreenOverlay* overlay) {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), overlay) == r.end()) r.push_back(overlay);
}

void ScreenOverlay::Unregister(ScreenOverlay* overlay) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), overlay), r.end());
}

const std::vector<ScreenOverlay*>& ScreenOverlay::All() { return Registry(); }

}  // namespace engine
