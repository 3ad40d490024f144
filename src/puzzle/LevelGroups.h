#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/LevelGroup.h"

// The editor's level groups asset; iterating it yields the groups in order.
class LevelGroups final {
  public:
    static constexpr const char* DEFAULT_NAME = "LevelGroups";

    // Loads a data asset by name and returns it when it is a LevelGroups, else null.
    // The game installs this at start-up, on top of its resource store; this class only calls it.
    using Loader = std::function<std::shared_ptr<LevelGroups>(const std::string& name)>;
    static void SetLoader(Loader loader);

    // Loads the asset named DEFAULT_NAME again on every call (no caching here); null when no
    // loader is installed, the asset is missing, or it is not a LevelGroups.
    static std::shared_ptr<LevelGroups> Default();

    LevelGroups() = default;
    explicit LevelGroups(std::vector<LevelGroup> groups) : _groups(std::move(groups)) {}

    std::vector<LevelGroup>& groups() { return _groups; }
    const std::vector<LevelGroup>& groups() const { return _groups; }

    auto begin() const { return _groups.begin(); }
    auto end() const { return _groups.end(); }

    // Writing back is the editor tool's job; nothing to do at run time.
    void Save() {}

  private:
    std::vector<LevelGroup> _groups;
};
