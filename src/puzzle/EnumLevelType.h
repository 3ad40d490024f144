#pragma once

#include <optional>
#include <string_view>

// The kind of a level series; its name is the series id used in preference keys and placements.
enum class EnumLevelType { None = 0, Normal = 1, Special = 2 };

inline std::string_view EnumLevelTypeName(EnumLevelType type) {
    switch (type) {
        case EnumLevelType::Normal:
            return "Normal";
        case EnumLevelType::Special:
            return "Special";
        case EnumLevelType::None:
            break;
    }
    return "None";
}

inline std::optional<EnumLevelType> EnumLevelTypeFromName(std::string_view name) {
    if (name == "None") return EnumLevelType::None;
    if (name == "Normal") return EnumLevelType::Normal;
    if (name == "Special") return EnumLevelType::Special;
    return std::nullopt;
}
