/*
 * Turns replay text into commands one line at a time, and stops at the first bad line with a
 * ReplayError naming source and line. Reader pulls raw lines, Content drops comments and blank
 * lines, and LineParser checks what is left and builds a ReplayCommand. Load and Parse both run on
 * Reader::Next, so files, pipes and in-memory text obey the same grammar. ReplayScript::Next then
 * hands out commands either from an open Reader or from the kept vector.
 */
#include "app/ReplayScript.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/NumberText.h"

namespace strakka_app {
namespace {

using Kind = ReplayCommand::Kind;

// The one definition of blank used for trimming and for splitting words: a line of only a
// vertical tab or a form feed is blank in both.
constexpr std::string_view kBlank = " \t\r\n\v\f";

// Runs of blanks count as one separator, so no word is ever empty; a blank line gives an empty
// list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = line.find_first_not_of(kBlank);
    while (at != std::string::npos) {
        const std::size_t end = line.find_first_of(kBlank, at);
        out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(kBlank, end);
    }
    return out;
}

// The whole-number checks in Coordinate and Seconds rely on NaN being refused here: every
// comparison with NaN is false, so it would slip past their range tests.
std::optional<double> Number(const std::string& word) {
    double v = 0;
    if (!engine::ParseDouble(word, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Matches in any letter case and always gives the left-hand key. The cast to unsigned char matters
// because std::tolower is undefined for negative char values.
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
    const auto b = s.find_first_not_of(kBlank);
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(kBlank);
    return s.substr(b, e - b + 1);
}

// Lives for one line only: Reader::Next makes a fresh one for each line that has content.
class LineParser {
  public:
    LineParser(const std::string& name, int line) : name_(name), line_(line) {}

    // Being noreturn, it lets callers dereference an optional right after the check that calls it.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError(name_ + ":" + std::to_string(line_) + ": " + what);
    }

    // Both limits are allowed, so 100000 passes and 100000.5 fails. The check is made on the
    // double, before Parse narrows it to float.
    double Coordinate(const std::string& word, const std::string& cmd) const {
        auto v = Number(word);
        if (!v) Fail("'" + cmd + "': '" + word + "' is not a number");
        if (std::abs(*v) > ReplayScript::kMaxCoordinate)
            Fail("'" + cmd + "': " + word + " is out of range (-100000..100000)");
        return *v;
    }

    double Seconds(const std::string& word, const std::string& cmd) const {
        auto v = Number(word);
        if (!v || *v < 0) Fail("'" + cmd + "': '" + word + "' is not a duration in seconds (>= 0)");
        if (*v > ReplayScript::kMaxSeconds)
            Fail("'" + cmd + "': " + word + " seconds is longer than an hour (3600)");
        return *v;
    }

    // Command names are case-sensitive. Each branch calls expect before it touches words[1] or
    // later, since that count check is what keeps the indexing in bounds.
    ReplayCommand Parse(const std::string& raw) const {
        const std::string content = Trim(raw);
        const auto words = Words(content);
        if (words.empty()) Fail("blank line read as a command");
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
            c.point = {static_cast<float>(Coordinate(words[1], cmd)),
                       static_cast<float>(Coordinate(words[2], cmd))};
        } else if (cmd == "move" || cmd == "world-move") {
            expect(2, 3, "two coordinates and an optional duration: X Y [SECONDS]");
            c.kind = Kind::Move;
            c.world = cmd == "world-move";
            c.point = {static_cast<float>(Coordinate(words[1], cmd)),
                       static_cast<float>(Coordinate(words[2], cmd))};
            if (args == 3) c.seconds = Seconds(words[3], cmd);
        } else if (cmd == "up") {
            expect(0, 0, "no arguments");
            c.kind = Kind::Up;
        } else if (cmd == "right-down") {
            expect(2, 2, "two coordinates: X Y");
            c.kind = Kind::RightDown;
            c.point = {static_cast<float>(Coordinate(words[1], cmd)),
                       static_cast<float>(Coordinate(words[2], cmd))};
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
            // Cut from the trimmed line rather than rebuilt from words, so the spacing inside the
            // text survives; 4 is the length of "text".
            c.text = Trim(content.substr(4));
            // One outer pair of quotes is removed, which is how leading or trailing blanks can be
            // typed. The size test keeps a lone quote as text instead of treating it as both ends
            // of a pair.
            if (c.text.size() >= 2 && c.text.front() == '"' && c.text.back() == '"')
                c.text = c.text.substr(1, c.text.size() - 2);
        } else if (cmd == "screenshot" || cmd == "dump-scene") {
            expect(1, 1, "one file name");
            c.kind = cmd == "screenshot" ? Kind::Screenshot : Kind::DumpScene;
            // A file name cannot contain blanks: it would split into two words and fail the count
            // above, and quotes are not interpreted here.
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
            // A '+' separates only when something precedes it in the current part, so the plus
            // sign can itself be the key: "ctrl++" gives "ctrl" and "+", while "ctrl+z" gives
            // "ctrl" and "z".
            if (ch == '+' && !part.empty()) {
                parts.push_back(part);
                part.clear();
            } else {
                part += ch;
            }
        }
        // Pushed even when empty, so parts.back() below is always valid.
        parts.push_back(part);
        // All parts but the last must be modifiers; they are stored in the order written.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            auto m = Modifier(parts[i]);
            if (!m) Fail("'key': unknown modifier '" + parts[i] + "' (ctrl, shift, alt, cmd)");
            c.modifiers.push_back(*m);
        }
        auto key = engine::KeyFromName(parts.back());
        if (!key || *key == engine::KeyCode::None)
            Fail("'key': unknown key '" + parts.back() + "'");
        c.key = *key;
    }

  private:
    // A reference, so the name must outlive the parser; Reader passes its own name_.
    const std::string& name_;
    int line_;
};

// Strips a comment; empty when nothing is left to run.
std::string Content(std::string line) {
    if (auto hash = line.find('#'); hash != std::string::npos) {
        // A '#' inside the text of a 'text' command is typed, not a comment.
        const std::string t = Trim(line);
        // The command word must be exactly "text" followed by a blank: "text a#1" keeps its '#',
        // but "text#1" is cut to "text" and then fails for lack of text. The size test guards
        // t[4].
        if (t.rfind("text", 0) != 0 || t.size() < 5 || kBlank.find(t[4]) == std::string_view::npos)
            line.erase(hash);
    }
    return Trim(line).empty() ? std::string() : line;
}

}  // namespace

// Reads a script one line at a time, never holding more than one line.
class ReplayScript::Reader {
  public:
    Reader(std::unique_ptr<std::istream> in, std::string name)
        : name_(std::move(name)), in_(std::move(in)) {}

    static std::unique_ptr<Reader> Open(const std::filesystem::path& file) {
        auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
        if (!*in) throw ReplayError(file.string() + ":0: cannot open the replay file");
        return std::make_unique<Reader>(std::move(in), file.string());
    }

    // Skipped lines still advance lineNo_, so messages match the line numbers an editor shows.
    std::optional<ReplayCommand> Next() {
        std::string line;
        while (ReadLine(line)) {
            std::string content = Content(std::move(line));
            if (!content.empty()) return LineParser(name_, lineNo_).Parse(content);
        }
        if (in_->bad())
            throw ReplayError(name_ + ":" + std::to_string(lineNo_) +
                              ": cannot read the replay file");
        return std::nullopt;
    }

  private:
    // Returns false only when the input ends before a line starts: "a\nb" gives "a", then "b",
    // then false. An empty line returns true with an empty string.
    bool ReadLine(std::string& line) {
        line.clear();
        std::streambuf* buf = in_->rdbuf();
        // Kept as int so that end of input stays distinct from every byte value.
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) return false;
        ++lineNo_;
        for (; c != std::char_traits<char>::eof() && c != '\n'; c = buf->sbumpc()) {
            // Tested before the byte is added, so a line of exactly kMaxLineBytes passes, and an
            // endless line is stopped without being held in memory.
            if (line.size() >= kMaxLineBytes)
                throw ReplayError(name_ + ":" + std::to_string(lineNo_) + ": line longer than " +
                                  std::to_string(kMaxLineBytes) + " bytes");
            line.push_back(static_cast<char>(c));
        }
        return true;
    }

    std::string name_;
    std::unique_ptr<std::istream> in_;
    int lineNo_ = 0;
};

// These four are defined here because unique_ptr needs the complete Reader type to destroy it, and
// the header only declares it.
ReplayScript::ReplayScript() = default;
ReplayScript::ReplayScript(ReplayScript&&) noexcept = default;
ReplayScript& ReplayScript::operator=(ReplayScript&&) noexcept = default;
ReplayScript::~ReplayScript() = default;

ReplayScript ReplayScript::Load(const std::filesystem::path& file) {
    ReplayScript script;
    std::error_code ec;
    // With the error code, a missing file yields false instead of a filesystem exception, and
    // Reader::Open below then reports it as a ReplayError.
    if (!std::filesystem::is_regular_file(file, ec)) {
        // A pipe (--replay /dev/stdin) can be read only once: its commands are kept.
        const auto once = Reader::Open(file);
        while (auto c = once->Next()) {
            if (c->kind == Kind::Screenshot) script.screenshots_ = true;
            script.commands_.push_back(std::move(*c));
        }
        return script;
    }
    {
        // This pass throws on any bad line before play begins and keeps only the screenshot flag,
        // which a headless run needs before its first frame to decide whether to create a drawing
        // surface.
        const auto check = Reader::Open(file);
        while (auto c = check->Next())
            if (c->kind == Kind::Screenshot) script.screenshots_ = true;
    }
    script.reader_ = Reader::Open(file);
    return script;
}

ReplayScript ReplayScript::Parse(const std::string& text, const std::string& name) {
    ReplayScript script;
    Reader reader(std::make_unique<std::istringstream>(text), name);
    while (auto c = reader.Next()) {
        if (c->kind == Kind::Screenshot) script.screenshots_ = true;
        script.commands_.push_back(std::move(*c));
    }
    return script;
}

// Kept commands are copied out, so commands() still lists them all after play.
std::optional<ReplayCommand> ReplayScript::Next() {
    if (reader_) return reader_->Next();
    if (played_ < commands_.size()) return commands_[played_++];
    return std::nullopt;
}

}  // namespace strakka_app
