#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/EnumLevelType.h"
#include "core/Level.h"

// One series of levels (the normal or the special series), looked up by level number.
class Levels final {
  public:
    Levels() = default;
    explicit Levels(EnumLevelType type, std::vector<Level> levels = {});

    EnumLevelType LevelType() const { return _levelType; }
    void SetLevelType(EnumLevelType type) { _levelType = type; }

    // "None", "Normal" or "Special": the series id.
    std::string LevelId() const;
    // The series id followed by "Levels".
    std::string DEFAULT_NAME() const;

    // The stored list itself, in stored order (callers index it and read its count).
    std::vector<Level>& levels() { return _levels; }
    const std::vector<Level>& levels() const { return _levels; }

    // Copies of the levels in ascending number; equal numbers keep their stored order.
    std::vector<Level> Enumerate() const;

    // The first level with this number in stored order, or a default level (number 0, no lists).
    Level operator[](std::int32_t lvlNo) const;
    // True when a level with this number exists and has at least one point.
    bool HasLevel(std::int32_t lvlNo) const;

    // Replaces the first level of the same number in place, or appends; then re-sorts by number.
    void AddOrUpdateLevel(const ILevel& level);
    // Removes every level of this number.
    void RemoveLevel(std::int32_t lvlNo);
    // An authoring hook; nothing to do at run time.
    void MarkAsDirty() {}

  private:
    EnumLevelType _levelType = EnumLevelType::None;
    std::vector<Level> _levels;
};
