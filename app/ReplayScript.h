#pragma once
// A replay: scripted touches and keys, one command a line ('#' starts a comment).
//   wait SECONDS              let that much game time pass
//   down X Y                  press touch 0 at window pixels (origin top-left, y down)
//   move X Y [SECONDS]        drag there, interpolated frame by frame (default: one frame)
//   up                        release where the pointer is
//   right-down X Y            press the right mouse button at window pixels
//   right-up                  release it where the pointer is
//   world-down X Y            the same in world units, through the main camera
//   world-move X Y [SECONDS]
//   key NAME                  press and release a key, modifiers joined by '+': ctrl+z, Right
//   text STRING               type text (the rest of the line)
//   screenshot FILE           write this frame to a PNG
//   dump-scene FILE           write the loaded scenes as JSON at the end of this frame
//   quit                      stop after this frame
// A replay file is checked whole before it plays and then read again as it plays, so a long
// script costs no more memory than a short one.
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace strakka_app {

struct ReplayCommand {
    enum class Kind {
        Wait,
        Down,
        Move,
        Up,
        RightDown,
        RightUp,
        Key,
        Text,
        Screenshot,
        DumpScene,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;
    engine::Vector2 point;  // Down, Move, RightDown
    bool world = false;     // Down, Move: point in world units
    double seconds = 0.0;   // Wait, Move (0: one frame)
    engine::KeyCode key = engine::KeyCode::None;
    std::vector<engine::KeyCode> modifiers;
    std::string text;  // Text; the file of Screenshot and DumpScene
};

// A malformed line; what() reads "FILE:LINE: what is wrong".
class ReplayError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ReplayScript final {
  public:
    // Limits on what a line may ask for: pointer coordinates (pixels or world units), the
    // duration of one wait or move, and the length of one line.
    static constexpr double kMaxCoordinate = 100000.0;
    static constexpr double kMaxSeconds = 3600.0;
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // Checks a script file line by line; throws ReplayError for a missing file or the first
    // bad line. The commands are read from the file again as they play (from a pipe, which
    // reads only once, they are kept).
    static ReplayScript Load(const std::filesystem::path& file);
    // Parses script text; `name` stands for the file in messages. Keeps the commands.
    static ReplayScript Parse(const std::string& text, const std::string& name);

    ReplayScript(ReplayScript&&) noexcept;
    ReplayScript& operator=(ReplayScript&&) noexcept;
    ~ReplayScript();

    // The commands of a parsed text or a pipe (empty for a loaded file, read as it plays).
    const std::vector<ReplayCommand>& commands() const { return commands_; }
    // True when some command writes a screenshot.
    bool TakesScreenshots() const { return screenshots_; }
    // The next command to play, in order; none at the end. Throws ReplayError if a file
    // changed under the run and a line no longer reads.
    std::optional<ReplayCommand> Next();

  private:
    class Reader;
    ReplayScript();

    std::vector<ReplayCommand> commands_;
    std::size_t played_ = 0;
    std::unique_ptr<Reader> reader_;  // a loaded file
    bool screenshots_ = false;
};

}  // namespace strakka_app
