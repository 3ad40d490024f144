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
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace strakka_app {

struct ReplayCommand {
    enum class Kind { Wait, Down, Move, Up, RightDown, RightUp, Key, Text, Screenshot, DumpScene, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    engine::Vector2 point;   // Down, Move, RightDown
    bool world = false;      // Down, Move: point in world units
    double seconds = 0.0;    // Wait, Move (0: one frame)
    engine::KeyCode key = engine::KeyCode::None;
    std::vector<engine::KeyCode> modifiers;
    std::string text;        // Text; the file of Screenshot and DumpScene
};

// A malformed line; what() reads "FILE:LINE: what is wrong".
class ReplayError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReplayScript final {
public:
    // Reads a script file; throws ReplayError for a missing file or the first bad line.
    static ReplayScript Load(const std::filesystem::path& file);
    // Parses script text; `name` stands for the file in messages.
    static ReplayScript Parse(const std::string& text, const std::string& name);

    const std::vector<ReplayCommand>& commands() const { return commands_; }
    // True when some command writes a screenshot.
    bool TakesScreenshots() const;

private:
    std::vector<ReplayCommand> commands_;
};

}  // namespace strakka_app
