#include "engine/render/ScreenOverlay.h"

#include <algorithm>

namespace engine {
namespace {
// Never destroyed: overlays that live in static storage (the toast) unregister during exit,
// after a function-local list would already be gone.
std::vector<ScreenOverlay*>& Registry() {
    static auto* overlays = new std::vector<ScreenOverlay*>();
    return *overlays;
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
