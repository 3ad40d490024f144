#pragma once
// Handed to an asset loader with the parsed file: typed reads of fields that report a missing or
// mistyped field by its path, and Fail() for anything else the loader finds wrong, so that the
// error names the file and the field:
//     Normal.json: levels[41].line[3]: index 9 out of range (7 points)
// Only the first problem is kept: it is the one to fix first.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetReader final {
  public:
    explicit AssetReader(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }

    // Records a problem with the field at `path` ("" for the whole file).
    void Fail(std::string_view path, std::string_view problem);
    bool Failed() const { return !message_.empty(); }
    // "<file>: <path>: <problem>", or empty when nothing failed.
    const std::string& Message() const { return message_; }

    // The deepest nesting of arrays and objects a file may have.
    static constexpr std::size_t kMaxDepth = 256;

    // Parses the text of an asset file. On failure returns none with `problem` (the parser's
    // message) and `path`, the field being read when it failed ("" when none was). A number too
    // large for any 64-bit value (1e400) is such a failure, reported at its field, rather than an
    // exception out of the loader. An integer beyond 64 bits reads as a float, which the typed
    // reads then refuse as not an integer. A nest of arrays and objects deeper than kMaxDepth
    // fails at the container that goes too deep.
    static std::optional<nlohmann::json> ParseText(std::string_view text, std::string& problem,
                                                   std::string& path);

    // Path of a member and of an element: Member("levels[41]", "line") is "levels[41].line".
    static std::string Member(std::string_view path, std::string_view key);
    static std::string Element(std::string_view path, std::size_t index);
    // A path cut to its first and last parts when it is too long to read in one line.
    static std::string Shortened(std::string path);

    // Required members of `object`, the value found at `path`. A missing member or one of another
    // kind is reported and gives nullopt (or null).
    std::optional<int> Int(const nlohmann::json& object, std::string_view path,
                           std::string_view key);
    std::optional<float> Float(const nlohmann::json& object, std::string_view path,
                               std::string_view key);
    std::optional<bool> Bool(const nlohmann::json& object, std::string_view path,
                             std::string_view key);
    std::optional<std::string> String(const nlohmann::json& object, std::string_view path,
                                      std::string_view key);
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view path,
                                std::string_view key);
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view path,
                                 std::string_view key);

    // The member when present (no report when absent), else null; reports `object` itself when
    // it is not a JSON object.
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view path,
                               std::string_view key);

  private:
    const nlohmann::json* Required(const nlohmann::json& object, std::string_view path,
                                   std::string_view key);

    std::string file_;
    std::string message_;
};

}  // namespace engine
