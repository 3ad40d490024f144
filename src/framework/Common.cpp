/*
 * Sends messages to the engine log, turns failed assertions into engine::InvalidOperation and
 * fills numbered placeholders. The header's templates turn their arguments into strings first, so
 * Format works on strings alone.
 */
#include "framework/Common.h"

#include <cctype>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Korvo {

void Common::Log(std::string_view message) {
    engine::Log::Info(message);
}

void Common::LogWarning(std::string_view message, const engine::Object* context) {
    std::string text(message);
    if (context) text += " (" + context->name() + ")";
    engine::Log::Warning(text);
}

void Common::Assert(bool condition) {
    if (!condition) throw engine::InvalidOperation("");
}

void Common::Assert(bool condition, std::string_view message) {
    if (!condition) throw engine::InvalidOperation(std::string(message));
}

std::string Common::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t j = i + 1;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
            // Accepts one to six digits and a closing brace; the cap keeps std::stoul within
            // range. "{}", "{x}" and "{1234567}" are copied as plain text.
            if (j > i + 1 && j - i - 1 <= 6 && j < format.size() && format[j] == '}') {
                const std::size_t n = std::stoul(std::string(format.substr(i + 1, j - i - 1)));
                if (n < args.size()) {
                    out += args[n];
                    // Moves to the closing brace, which the loop's ++i then passes. Inserted text
                    // is not scanned again, so an argument that itself contains "{1}" appears
                    // literally.
                    i = j;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace Korvo
