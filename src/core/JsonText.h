#pragma once
// Parses the text of a level file while keeping the path of the value being read, so that a
// failure is reported at its field: a number too large for any 64-bit value (1e400) is refused at
// "levels[1].points[1][0]" rather than thrown out of the parser. The puzzle core uses no engine
// code, so it has this reader of its own; the engine's asset reader does the same for assets.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class JsonText final {
  public:
    JsonText() = delete;

    // The deepest nesting of arrays and objects a file may have.
    static constexpr std::size_t kMaxDepth = 256;

    // The document; on failure none, with `problem` (the parser's message) and `path`, the field
    // being read when it failed ("" for a syntax error, which the message places in the text). A
    // nest deeper than kMaxDepth fails at the container that goes too deep.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem,
                                               std::string& path);
};
