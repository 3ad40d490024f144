/*
 * Keeps one series of levels and finds them by number. Lookups scan the whole list and do not rely
 * on its order, because callers can change it through levels().
 */
#include "core/Levels.h"

#include <algorithm>
#include <utility>

namespace {
bool ByNumber(const Level& a, const Level& b) {
    return a.LevelNo() < b.LevelNo();
}
}  // namespace

Levels::Levels(EnumLevelType type, std::vector<Level> levels)
    : _levelType(type), _levels(std::move(levels)) {}

std::string Levels::LevelId() const {
    return std::string(EnumLevelTypeName(_levelType));
}

std::string Levels::DEFAULT_NAME() const {
    return LevelId() + "Levels";
}

std::vector<Level> Levels::Enumerate() const {
    std::vector<Level> sorted = _levels;
    std::stable_sort(sorted.begin(), sorted.end(), ByNumber);
    return sorted;
}

Level Levels::operator[](std::int32_t lvlNo) const {
    const auto it = std::find_if(_levels.begin(), _levels.end(),
                                 [lvlNo](const Level& l) { return l.LevelNo() == lvlNo; });
    return it == _levels.end() ? Level() : *it;
}

bool Levels::HasLevel(std::int32_t lvlNo) const {
    // A missing number yields a default level without points, so this one test covers both a
    // missing and an empty level.
    return !(*this)[lvlNo].Points().empty();
}

void Levels::AddOrUpdateLevel(const ILevel& level) {
    // Copied before the list changes, so the argument may itself be an element of the list, which
    // push_back could move.
    Level copy(level);
    const auto it = std::find_if(_levels.begin(), _levels.end(),
                                 [&](const Level& l) { return l.LevelNo() == copy.LevelNo(); });
    if (it != _levels.end()) {
        *it = std::move(copy);
    } else {
        _levels.push_back(std::move(copy));
    }
    std::vector<Level> sorted = _levels;
    std::stable_sort(sorted.begin(), sorted.end(), ByNumber);
    _levels = std::move(sorted);
}

void Levels::RemoveLevel(std::int32_t lvlNo) {
    std::erase_if(_levels, [lvlNo](const Level& l) { return l.LevelNo() == lvlNo; });
}
