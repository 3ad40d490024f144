/*
 * Maps keys to their names and back through one table indexed by the numeric value of KeyCode.
 * KeyName is a direct lookup, while KeyFromName scans the same table without regard to case and
 * then tries a few alternative spellings. A key written with KeyName therefore reads back as the
 * same key, except None, which has a name but is never a result of parsing.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// The order must match the enumerators exactly: A is 1 and gives "a", Alpha0 is 27 and gives "0".
// A name left out would shift those after it and leave an empty one at the end, without a compile
// error.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Space",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Left",
    "Right",
    "Up",
    "Down",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "LeftCommand",
    "RightCommand",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Minus",
    "Equals",
    "Plus",
    "Comma",
    "Period",
    "Slash",
    "Backslash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "BackQuote",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so a char above 127 has to
        // go through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // Count and values outside the enum give "None" instead of reading past the table.
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts at 1 so that the text "None" yields nullopt, not a key.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<KeyCode>(i);
    }
    if (EqualsIgnoreCase(name, "Enter")) return KeyCode::Return;
    if (EqualsIgnoreCase(name, "Esc")) return KeyCode::Escape;
    if (EqualsIgnoreCase(name, "LeftArrow")) return KeyCode::LeftArrow;
    if (EqualsIgnoreCase(name, "RightArrow")) return KeyCode::RightArrow;
    if (EqualsIgnoreCase(name, "UpArrow")) return KeyCode::UpArrow;
    if (EqualsIgnoreCase(name, "DownArrow")) return KeyCode::DownArrow;
    return std::nullopt;
}

}  // namespace engine
