#include "core/JsonText.h"

#include <vector>

namespace {

using nlohmann::json;

std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// A path too long for one line keeps its first and last steps ("levels[0][0]...[0][0]").
std::string Abridged(const std::string& path) {
    constexpr std::size_t kKeepFront = 60, kKeepBack = 30;
    if (path.size() <= kKeepFront + kKeepBack + 3) return path;
    const std::size_t front = path.find_last_of("[.", kKeepFront);
    const std::size_t back = path.find_first_of("[.", path.size() - kKeepBack);
    return path.substr(0, front == std::string::npos || front == 0 ? kKeepFront : front) + "..." +
           path.substr(back == std::string::npos ? path.size() - kKeepBack : back);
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
        // No level file nests this deep; refusing here keeps a hostile file from costing the
        // time of the whole nest.
        if (open_.size() >= JsonText::kMaxDepth) {
            problem_ = "arrays and objects nested deeper than " +
                       std::to_string(JsonText::kMaxDepth) + " levels";
            path_ = Abridged(Path());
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
            path = c.value->is_object() ? Member(path, c.key)
                                        : Element(path, i + 1 < open_.size() ? size - 1 : size);
        }
        return path;
    }

    json& root_;
    std::vector<Container> open_;
    std::string problem_;
    std::string path_;
};

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& problem,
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
