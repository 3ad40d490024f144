/*
 * Wraps logging, warnings and assertions in overloads that take either a finished message or a
 * format with arguments. The variadic versions turn each argument into a string with Text, fill
 * the placeholders with Format and pass the result to the plain version. A call without arguments
 * picks the plain overload, so braces in such a message are left alone.
 */
#pragma once
// Logging and assertion shorthands. Formats take "{0}", "{1}" ... for the arguments in order.
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace Korvo {

class Common final {
  public:
    Common() = delete;

    static void Log(std::string_view message);
    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        Log(Format(format, {Text(args)...}));
    }
    static void LogWarning(std::string_view message, const engine::Object* context);
    template <class... Args>
    static void LogWarning(const engine::Object* context, std::string_view format,
                           const Args&... args) {
        LogWarning(Format(format, {Text(args)...}), context);
    }
    static void Warning(bool condition, std::string_view message,
                        const engine::Object* context = nullptr) {
        if (condition) LogWarning(message, context);
    }
    template <class... Args>
    static void Warning(bool condition, const engine::Object* context, std::string_view format,
                        const Args&... args) {
        // Formats inside the test, so a condition that is false costs no string building; the
        // caller's argument expressions are still evaluated.
        if (condition) LogWarning(Format(format, {Text(args)...}), context);
    }
    // Throws engine::InvalidOperation when the condition is false.
    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view message);
    template <class... Args>
    static void Assert(bool condition, std::string_view format, const Args&... args) {
        if (!condition) Assert(false, Format(format, {Text(args)...}));
    }

    // Replaces {N} with the N-th argument; a placeholder without an argument stays as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

  private:
    // Uses the type's stream operator with default settings: true becomes "1" and 3.14159265
    // becomes "3.14159". A type without operator<< does not compile.
    template <class T>
    static std::string Text(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

}  // namespace Korvo
