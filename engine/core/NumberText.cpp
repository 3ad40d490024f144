/*
 * Parses a complete text as a double, with std::from_chars where the library has it and otherwise
 * with strtod behind checks that refuse the extra forms strtod accepts.
 */
#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

bool ParseDouble(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars)
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing characters count as failure: "1.5x" stops at the x, so ptr differs from end.
    return ec == std::errc() && ptr == end;
#else
    return ParseDoubleWithStrtod(text, value);
#endif
}

bool ParseDoubleWithStrtod(std::string_view text, double& value) {
    if (text.empty()) return false;
    // strtod also takes blanks, '+' and hexadecimal ("0x1p3"), which from_chars refuses.
    const char first = text.front();
    if (std::isspace(static_cast<unsigned char>(first)) || first == '+') return false;
    // The sign is skipped so that "-0x1" is refused like "0x1".
    const std::string_view digits = first == '-' ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) return false;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* stop = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    const double v = std::strtod(copy.c_str(), &stop);
    // from_chars reports a number outside the range of double as an error.
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = v;
    return true;
}

}  // namespace engine
