#include "app/ReplayScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace strakka_app {
namespace {

using Kind = ReplayCommand::Kind;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> Number(const std::string& word) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<engine::KeyCode> Modifier(const std::string& name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "ctrl" || n == "control") return engine::KeyCode::LeftControl;
    if (n == "shift") return engine::KeyCode::LeftShift;
    if (n == "alt") return engine::KeyCode::LeftAlt;
    if (n == "cmd" || n == "super" || n == "meta") return engine::KeyCode::LeftCommand;
    return std::nullopt;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

class LineParser {
public:
    LineParser(const std::string& name, int line) : name_(name), line_(line) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError(name_ + ":" + std::to_string(line_) + ": " + what);
    }

    double Coordinate(const std::string& word, const std::string& cmd) const {
        auto v = Number(word);
        if (!v) Fail("'" + cmd + "': '" + word + "' is not a number");
        return *v;
    }

    double Seconds(const std::string& word, const std::string& cmd) const {
        auto v = Number(word);
        if (!v || *v < 0) Fail("'" + cmd + "': '" + word + "' is not a duration in seconds (>= 0)");
        return *v;
    }

    ReplayCommand Parse(const std::string& raw) const {
        const std::string content = Trim(raw);
        const auto words = Words(content);
        const std::string& cmd = words[0];
        const auto args = words.size() - 1;
        ReplayCommand c;
        c.line = line_;
        auto expect = [&](std::size_t min, std::size_t max, const std::string& usage) {
            if (args < min || args > max) Fail("'" + cmd + "' takes " + usage);
        };
        if (cmd == "wait") {
            expect(1, 1, "one duration in seconds: wait SECONDS");
            c.kind = Kind::Wait;
            c.seconds = Seconds(words[1], cmd);
        } else if (cmd == "down" || cmd == "world-down") {
            expect(2, 2, "two coordinates: X Y");
            c.kind = Kind::Down;
            c.world = cmd == "world-down";
            c.point = {static_cast<float>(Coordinate(words[1], cmd)), static_cast<float>(Coordinate(words[2], cmd))};
        } else if (cmd == "move" || cmd == "world-move") {
            expect(2, 3, "two coordinates and an optional duration: X Y [SECONDS]");
            c.kind = Kind::Move;
            c.world = cmd == "world-move";
            c.point = {static_cast<float>(Coordinate(words[1], cmd)), static_cast<float>(Coordinate(words[2], cmd))};
            if (args == 3) c.seconds = Seconds(words[3], cmd);
        } else if (cmd == "up") {
            expect(0, 0, "no arguments");
            c.kind = Kind::Up;
        } else if (cmd == "right-down") {
            expect(2, 2, "two coordinates: X Y");
            c.kind = Kind::RightDown;
            c.point = {static_cast<float>(Coordinate(words[1], cmd)), static_cast<float>(Coordinate(words[2], cmd))};
        } else if (cmd == "right-up") {
            expect(0, 0, "no arguments");
            c.kind = Kind::RightUp;
        } else if (cmd == "key") {
            expect(1, 1, "one key, with optional modifiers: key ctrl+z");
            c.kind = Kind::Key;
            ParseKey(words[1], c);
        } else if (cmd == "text") {
            if (args == 0) Fail("'text' needs the text to type");
            c.kind = Kind::Text;
            c.text = Trim(content.substr(4));
            if (c.text.size() >= 2 && c.text.front() == '"' && c.text.back() == '"')
                c.text = c.text.substr(1, c.text.size() - 2);
        } else if (cmd == "screenshot" || cmd == "dump-scene") {
            expect(1, 1, "one file name");
            c.kind = cmd == "screenshot" ? Kind::Screenshot : Kind::DumpScene;
            c.text = words[1];
        } else if (cmd == "quit") {
            expect(0, 0, "no arguments");
            c.kind = Kind::Quit;
        } else {
            Fail("unknown command '" + cmd + "'");
        }
        return c;
    }

    void ParseKey(const std::string& chord, ReplayCommand& c) const {
        std::vector<std::string> parts;
        std::string part;
        for (char ch : chord) {
            if (ch == '+' && !part.empty()) {
                parts.push_back(part);
                part.clear();
            } else {
                part += ch;
            }
        }
        parts.push_back(part);
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            auto m = Modifier(parts[i]);
            if (!m) Fail("'key': unknown modifier '" + parts[i] + "' (ctrl, shift, alt, cmd)");
            c.modifiers.push_back(*m);
        }
        auto key = engine::KeyFromName(parts.back());
        if (!key || *key == engine::KeyCode::None) Fail("'key': unknown key '" + parts.back() + "'");
        c.key = *key;
    }

private:
    const std::string& name_;
    int line_;
};

}  // namespace

ReplayScript ReplayScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReplayError(file.string() + ":0: cannot open the replay file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ReplayScript ReplayScript::Parse(const std::string& text, const std::string& name) {
    ReplayScript script;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // A '#' inside the text of a 'text' command is typed, not a comment.
            if (Trim(line).rfind("text ", 0) != 0) line.erase(hash);
        }
        if (Trim(line).empty()) continue;
        script.commands_.push_back(LineParser(name, lineNo).Parse(line));
    }
    return script;
}

bool ReplayScript::TakesScreenshots() const {
    for (const auto& c : commands_)
        if (c.kind == Kind::Screenshot) return true;
    return false;
}

}  // namespace strakka_app
