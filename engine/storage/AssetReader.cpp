#include "engine/storage/AssetReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Builds the document from the parser's events while keeping the path of the value being read,
// so that a failure can be reported at its field.
class PathTrackingBuilder final {
  public:
    explicit PathTrackingBuilder(json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(json::string_t& name) {
        open_.back().key = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string& token, const json::exception& error) {
        if (error.id == 406) {
            path_ = Path();
            problem_ = "number " + token + " is beyond the range of a 64-bit number";
        } else {
            problem_ = error.what();
            if (!problem_.empty() && problem_.front() == '[') {
                if (auto end = problem_.find("] "); end != std::string::npos) {
                    problem_.erase(0, end + 2);
                }
            }
        }
        return false;
    }

    const std::string& Problem() const { return problem_; }
    const std::string& FailedPath() const { return path_; }

  private:
    struct Container {
        json* value;
        std::string key;  // for an object, the member being read
    };

    json* Place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Container& top = open_.back();
        if (top.value->is_object()) {
            json& member = (*top.value)[top.key];
            member = std::move(value);
            return &member;
        }
        top.value->push_back(std::move(value));
        return &top.value->back();
    }
    bool Put(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container) {
        // No asset nests this deep; refusing here keeps a hostile file from costing the time
        // of the whole nest (and the path of a failure from growing with it).
        if (open_.size() >= AssetReader::kMaxDepth) {
            problem_ = "arrays and objects nested deeper than " +
                       std::to_string(AssetReader::kMaxDepth) + " levels";
            path_ = AssetReader::Shortened(Path());
            return false;
        }
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }
    std::string Path() const {
        // An open container below the top is the last element of its parent; the value that
        // failed in the top one was not placed yet.
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Container& c = open_[i];
            const std::size_t size = c.value->size();
            path = c.value->is_object()
                       ? AssetReader::Member(path, c.key)
                       : AssetReader::Element(path, i + 1 < open_.size() ? size - 1 : size);
        }
        return path;
    }

    json& root_;
    std::vector<Container> open_;
    std::string problem_;
    std::string path_;
};

}  // namespace

std::optional<nlohmann::json> AssetReader::ParseText(std::string_view text, std::string& problem,
                                                     std::string& path) {
    json document;
    PathTrackingBuilder builder(document);
    if (!json::sax_parse(text.begin(), text.end(), &builder)) {
        problem = builder.Problem();
        path = builder.FailedPath();
        return std::nullopt;
    }
    return document;
}

void AssetReader::Fail(std::string_view path, std::string_view problem) {
    if (Failed()) return;
    message_ = file_ + ": ";
    if (!path.empty()) message_ += std::string(path) + ": ";
    message_ += problem;
}

std::string AssetReader::Shortened(std::string path) {
    constexpr std::size_t kHead = 60, kTail = 30;
    if (path.size() <= kHead + kTail + 3) return path;
    // Cut between whole steps ("[12]", ".key"), not inside one.
    std::size_t head = path.find_last_of("[.", kHead);
    std::size_t tail = path.find_first_of("[.", path.size() - kTail);
    if (head == std::string::npos || head == 0) head = kHead;
    if (tail == std::string::npos) tail = path.size() - kTail;
    return path.substr(0, head) + "..." + path.substr(tail);
}

std::string AssetReader::Member(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return std::string(path) + "." + std::string(key);
}

std::string AssetReader::Element(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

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
    if (!object.is_object()) {
        Fail(path, std::string("expected an object, found ") + object.type_name());
        return nullptr;
    }
    const nlohmann::json* value = Find(object, path, key);
    if (value == nullptr) Fail(Member(path, key), "missing");
    return value;
}

std::optional<int> AssetReader::Int(const nlohmann::json& object, std::string_view path,
                                    std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number_integer()) {
        Fail(Member(path, key), std::string("expected an integer, found ") +
                                    (value->is_number() ? value->dump() : value->type_name()));
        return std::nullopt;
    }
    constexpr auto kMax = std::numeric_limits<int>::max();
    constexpr auto kMin = std::numeric_limits<int>::min();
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
    if (!value->is_number()) {
        Fail(Member(path, key), std::string("expected a number, found ") + value->type_name());
        return std::nullopt;
    }
    // Beyond a float's range the value would silently read as infinity.
    if (std::abs(value->get<double>()) > std::numeric_limits<float>::max()) {
        Fail(Member(path, key), "number " + value->dump() + " out of range");
        return std::nullopt;
    }
    return value->get<float>();
}

std::optional<bool> AssetReader::Bool(const nlohmann::json& object, std::string_view path,
                                      std::string_view key) {
    const nlohmann::json* value = Required(object, path, key);
    if (value == nullptr) return std::nullopt;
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
