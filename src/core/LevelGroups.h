#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/LevelGroup.h"

// The editor's level groups asset; iterating it yields the groups in order.
class LevelGroups final {
  public:
    static constexpr const char* DEFAULT_NAME = "LevelGroups";

    LevelGroups() = default;
    explicit LevelGroups(std::vector<LevelGroup> groups) : _groups(std::move(groups)) {}

    std::vector<LevelGroup>& groups() { return _groups; }
    const std::vector<LevelGroup>& groups() const { return _groups; }

    auto begin() const { return _groups.begin(); }
    auto end() const { return _groups.end(); }

    // The file the groups were read from, which Save writes back to (empty: not from a file).
    const std::string& SourcePath() const { return _sourcePath; }
    void SetSourcePath(std::string path) { _sourcePath = std::move(path); }
    // What could not be read when the file was loaded (levels or groups left out).
    const std::vector<std::string>& LoadProblems() const { return _loadProblems; }
    void SetLoadProblems(std::vector<std::string> problems) { _loadProblems = std::move(problems); }

    // Writes the groups back to SourcePath in the level file format, atomically: a temporary
    // file beside it is written and flushed, the previous file is kept as SourcePath + ".bak",
    // then the temporary file is renamed over it. A file that had problems when it was read is
    // not overwritten, since what could not be read would be lost. Returns none on success, else
    // the reason, naming the file; the groups in memory are unchanged either way.
    std::optional<std::string> Save() const;

  private:
    std::vector<LevelGroup> _groups;
    std::string _sourcePath;
    std::vector<std::string> _loadProblems;
};
