#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelGroups.h"
#include "core/LevelValidator.h"
#include "core/Levels.h"

// Reads and writes the level files: one series per file, or the editor's level groups.
// Reading never throws on bad content: every problem becomes one line naming the file and the
// level or field, and only the levels that pass every check are returned, so one bad level
// never costs the player the rest of the series.
class LevelSerializer final {
  public:
    // Warnings name levels that are kept but read badly (the validator's layout rules, or a
    // figure that repeats an earlier one of the same list).
    struct SeriesResult {
        Levels levels;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    struct GroupsResult {
        LevelGroups groups;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };

    explicit LevelSerializer(int rows = LevelValidator::DEFAULT_ROWS) : _validator(rows) {}

    // {"levelType": "Normal", "levels": [ level, ... ]}
    SeriesResult ParseSeries(const nlohmann::json& document, const std::string& fileName) const;
    // {"groups": [{"id": ..., "name": ..., "levels": [ level, ... ]}, ...]}
    GroupsResult ParseGroups(const nlohmann::json& document, const std::string& fileName) const;

    // Text versions: malformed JSON is reported as an error of the file, not thrown.
    SeriesResult ParseSeriesText(const std::string& text, const std::string& fileName) const;
    GroupsResult ParseGroupsText(const std::string& text, const std::string& fileName) const;

    // File contents with one level per line, so that a change to a level is a one-line diff.
    static std::string WriteSeries(const Levels& levels);
    static std::string WriteGroups(const LevelGroups& groups);
    // One level as a single-line JSON object with its fields in a fixed order.
    static std::string WriteLevel(const ILevel& level);

    // Reads a whole file; false (and an error line) when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& text, std::string& error);

    const LevelValidator& Validator() const { return _validator; }

  private:
    // A series is played in order, so its numbers run 1, 2, 3 ...; a group is the editor's
    // collection, keyed by number in any order (a level saved again moves to the end).
    enum class NumberRule { RunInOrder, AnyOrder };

    // Parses and validates a list of levels; `where` names the list in field paths and `label`
    // names its levels in validation messages ("level 4" or "group classic level 4").
    std::vector<Level> ParseLevelList(const nlohmann::json& list, const std::string& fileName,
                                      const std::string& where, const std::string& label,
                                      NumberRule rule, std::vector<std::string>& errors,
                                      std::vector<std::string>& warnings) const;

    LevelValidator _validator;
};
