#include "json/JsonReader.h"

#include <vector>

namespace {

using nlohmann::json;

// A path too long for one line keeps its first and last steps ("levels[0][0]...[0][0]"), cut
// between whole steps.
std::string Shortened(std::string path) {
    constexpr std::size_t kHead = 60, kTail = 30;
    if (path.size() <= kHead + kTail + 3) return path;
    std::size_t head = path.find_last_of("[.", kHead);
    std::size_t tail = path.find_first_of("[.", path.size() - kTail);
    if (head == std::string::npos || head == 0) head = kHead;
    if (tail == std::string::npos) tail = path.size() - kTail;
    return path.substr(0, head) + "..." + path.substr(tail);
}

// Builds the document from the parser's events and knows, at any moment, where it is.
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
        if (error.id == 406) {  // a number out of every 64-bit range
            path_ = Path();
            problem_ = "number " + token + " is beyond the range of a 64-bit number";
            return false;
        }
        problem_ = error.what();
        // The library prefixes its messages with "[json.exception.parse_error.101] ".
        if (!problem_.empty() && problem_.front() == '[') {
            if (auto end = problem_.find("] "); end != std::string::npos)
                problem_.erase(0, end + 2);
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
        // No file of the game nests this deep; refusing here keeps a hostile file from costing
        // the time of the whole nest (and the path of the failure from growing with it).
        if (open_.size() >= JsonReader::kMaxDepth) {
            problem_ = "arrays and objects nested deeper than " +
                       std::to_string(JsonReader::kMaxDepth) + " levels";
            path_ = Shortened(Path());
            return false;
        }
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }
    // An open container below the top is the last element of its parent; the value that failed
    // in the top one was not placed yet.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Container& c = open_[i];
            const std::size_t size = c.value->size();
            path = c.value->is_object()
                       ? JsonReader::Member(path, c.key)
                       : JsonReader::Element(path, i + 1 < open_.size() ? size - 1 : size);
        }
        return path;
    }

    json& root_;
    std::vector<Container> open_;
    std::string problem_;
    std::string path_;
};

}  // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string& problem,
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

std::string JsonReader::Member(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return std::string(path) + "." + std::string(key);
}

std::string JsonReader::Element(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}
