#pragma once

#include <optional>
#include <string_view>

// The kind of a level series; its name is the series id used in preference keys and placements.
// Endless and Daily levels are made on the device (EndlessSeries, DailyPuzzle), not shipped.
enum class EnumLevelType { None = 0, Normal = 1, Special = 2, Endless = 3, Daily = 4 };

inline std::string_view EnumLevelTypeName(EnumLevelType type) {
    switch (type) {
        case EnumLevelType::Normal:
            return "Normal";
        case EnumLevelType::Special:
            return "Special";
        case EnumLevelType::Endless:
            return "Endless";
        case EnumLevelType::Daily:
            return "Daily";
        case EnumLevelType::None:
            break;
    }
    return "None";
}

inline std::optional<EnumLevelType> EnumLevelTypeFromName(std::string_view name) {
    if (name == "None") return EnumLevelType::None;
    if (name == "Normal") return EnumLevelType::Normal;
    if (name == "Special") return EnumLevelType::Special;
    if (name == "Endless") return EnumLevelType::Endless;
    if (name == "Daily") return EnumLevelType::Daily;
    return std::nullopt;
}
