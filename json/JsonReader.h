#pragma once
// Parses JSON text while keeping the path of the value being read, so that a failure is reported
// at its field: a number too large for any 64-bit value (1e400) is refused at
// "levels[1].points[1][0]" rather than thrown out of the parser. The one reader of the code base:
// the engine's asset loading and the puzzle core's level files (and so the level tool) both use
// it; it depends on nothing but the standard library and nlohmann's parser.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class JsonReader final {
  public:
    JsonReader() = delete;

    // The deepest nesting of arrays and objects a file may have.
    static constexpr std::size_t kMaxDepth = 256;

    // The document; on failure none, with `problem` (the parser's message) and `path`, the field
    // being read when it failed ("" for a syntax error, which the message places in the text). An
    // integer beyond 64 bits reads as a float. A nest deeper than kMaxDepth fails at the container
    // that goes too deep.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem,
                                               std::string& path);

    // The path of a member and of an element: Member("levels[41]", "line") is
    // "levels[41].line", Element("line", 3) is "line[3]".
    static std::string Member(std::string_view path, std::string_view key);
    static std::string Element(std::string_view path, std::size_t index);
};
