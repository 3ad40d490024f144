/*
 * Holds one program-wide loader, built on first use, and asks it for the default asset whenever
 * one is wanted.
 */
#include "puzzle/LevelGroups.h"

#include <utility>

namespace {
LevelGroups::Loader& InstalledLoader() {
    static LevelGroups::Loader loader;
    return loader;
}
}  // namespace

void LevelGroups::SetLoader(Loader loader) {
    InstalledLoader() = std::move(loader);
}

std::shared_ptr<LevelGroups> LevelGroups::Default() {
    const Loader& loader = InstalledLoader();
    if (!loader) return nullptr;
    return loader(DEFAULT_NAME);
}
