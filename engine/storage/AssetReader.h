#pragma once
// Handed to an asset loader with the file as JsonReader parsed it: typed reads of fields that
// report a missing or mistyped field by its path, and Fail() for anything else the loader finds
// wrong, so that the error names the file and the field:
//     Normal.json: levels[41].line[3]: index 9 out of range (7 points)
// Only the first problem is kept: it is the one to fix first.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonReader.h"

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

    // The deepest nesting of arrays and objects a file may have (JsonReader::Parse refuses more).
    static constexpr std::size_t kMaxDepth = JsonReader::kMaxDepth;

    // Path of a member and of an element: Member("levels[41]", "line") is "levels[41].line".
    static std::string Member(std::string_view path, std::string_view key) {
        return JsonReader::Member(path, key);
    }
    static std::string Element(std::string_view path, std::size_t index) {
        return JsonReader::Element(path, index);
    }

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
