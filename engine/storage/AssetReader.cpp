/*
 * Reads typed members out of parsed JSON and remembers the first thing found wrong. The typed
 * reads share one path: Required fetches the member through Find, then the read checks its kind
 * and, for numbers, its range. Problems end in Fail, which stores the message that Failed() tests.
 * Nothing is thrown for a missing or mistyped member, so a loader can make several reads and check
 * Failed() afterwards, as long as it does not use an empty result.
 */
#include "engine/storage/AssetReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

void AssetReader::Fail(std::string_view path, std::string_view problem) {
    // A non-empty message_ is the failure flag itself, so later problems leave the first one in
    // place.
    if (Failed()) return;
    message_ = file_ + ": ";
    if (!path.empty()) message_ += std::string(path) + ": ";
    message_ += problem;
}

// Null has two meanings here: an absent key, which leaves Failed() as it was, or an `object` of
// the wrong kind, which is reported. The pointer refers into `object` and lasts only as long as
// that value does.
const nlohmann::json* AssetReader::Find(const nlohmann::json& object, std::string_view path,
                                        std::string_view key) {
    if (!object.is_object()) {
        Fail(path, std::string("expected an object, found ") + object.type_name());
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const nlohmann::json* AssetReader::Required(const nlohmann::json& object, std::string_view path,
                                            std::string_view key) {
    // With the kind settled first, a null from Find below can only mean that the key is absent.
    if (!object.is_object()) {
        Fail(path, std::string("expected an object, found ") + object.type_name());
        return nullptr;
    }
    const nlohmann::json* value = Find(object, path, key);
    // A member holding JSON null counts as present; the caller's kind check then refuses it as
    // "found null".
    if (value == nullptr) Fail(Member(path, key), "missing");
    return value;
}

std::optional<int> AssetReader::Int(const nlohmann::json& object, std::string_view path,
                                    std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return std::nullopt;
    // The test is on how the number is stored, so 3.0 is refused although it is whole. The message
    // shows a number's value but only the type name of anything else.
    if (!value->is_number_integer()) {
        Fail(Member(path, key), std::string("expected an integer, found ") +
                                    (value->is_number() ? value->dump() : value->type_name()));
        return std::nullopt;
    }
    constexpr auto kMax = std::numeric_limits<int>::max();
    constexpr auto kMin = std::numeric_limits<int>::min();
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own 64-bit type before narrowing. 3000000000 is above 2147483647 and falls
    // through to the range error; narrowing first could turn it into a wrong but valid int.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
            return static_cast<int>(value->get<std::uint64_t>());
        }
    } else if (const auto number = value->get<std::int64_t>(); number >= kMin && number <= kMax) {
        return static_cast<int>(number);
    }
    Fail(Member(path, key), "integer " + value->dump() + " out of range");
    return std::nullopt;
}

std::optional<float> AssetReader::Float(const nlohmann::json& object, std::string_view path,
                                        std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return std::nullopt;
    // Integers pass too: 2 reads as 2.0.
    if (!value->is_number()) {
        Fail(Member(path, key), std::string("expected a number, found ") + value->type_name());
        return std::nullopt;
    }
    // Beyond a float's range the value would silently read as infinity.
    if (std::abs(value->get<double>()) > std::numeric_limits<float>::max()) {
        // 1e39 ends here, as the largest float is about 3.4e38. A tiny number such as 1e-50 is
        // accepted and rounds to 0.
        Fail(Member(path, key), "number " + value->dump() + " out of range");
        return std::nullopt;
    }
    return value->get<float>();
}

std::optional<bool> AssetReader::Bool(const nlohmann::json& object, std::string_view path,
                                      std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return std::nullopt;
    // No conversion from numbers or text: 0, 1 and "true" are refused.
    if (!value->is_boolean()) {
        Fail(Member(path, key), std::string("expected true or false, found ") + value->type_name());
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> AssetReader::String(const nlohmann::json& object, std::string_view path,
                                               std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
        Fail(Member(path, key), std::string("expected a string, found ") + value->type_name());
        return std::nullopt;
    }
    return value->get<std::string>();
}

// Gives a pointer into `object`, not a copy. An empty array is accepted, and the elements are left
// for the caller to check.
const nlohmann::json* AssetReader::Array(const nlohmann::json& object, std::string_view path,
                                         std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
        Fail(Member(path, key), std::string("expected an array, found ") + value->type_name());
        return nullptr;
    }
    return value;
}

// For reads inside the result, pass Member(path, key) as their path, so that messages name the
// full way down.
const nlohmann::json* AssetReader::Object(const nlohmann::json& object, std::string_view path,
                                          std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        Fail(Member(path, key), std::string("expected an object, found ") + value->type_name());
        return nullptr;
    }
    return value;
}

}  // namespace engine
