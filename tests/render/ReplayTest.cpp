// The replay parser's errors (file and line, what is wrong) and the player driving input frame
// by frame.
#include <gtest/gtest.h>

#include "app/ReplayPlayer.h"
#include "app/ReplayScript.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/support/TestHarness.h"

using strakka_app::ReplayCommand;
using strakka_app::ReplayError;
using strakka_app::ReplayPlayer;
using strakka_app::ReplayScript;

namespace {

// Turns the parser's exception into a string that can be compared; "no error" stands for a script
// that was accepted. Only ReplayError is caught, so another exception type fails the test.
std::string ErrorOf(const std::string& text) {
    try {
        ReplayScript::Parse(text, "run.replay");
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ReplayScriptTest, BadLinesNameTheFileTheLineAndTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 3 4\n", "run.replay:2: unknown command 'jump'"},
        {"down 10\n", "run.replay:1: 'down' takes two coordinates: X Y"},
        {"# comment\n\ndown 10 abc\n", "run.replay:3: 'down': 'abc' is not a number"},
        {"move 1 2 3 4\n", "run.replay:1: 'move' takes two coordinates and an optional duration"},
        {"move 1 2 -1\n", "run.replay:1: 'move': '-1' is not a duration in seconds (>= 0)"},
        {"wait\n", "run.replay:1: 'wait' takes one duration in seconds"},
        {"wait soon\n", "run.replay:1: 'wait': 'soon' is not a duration"},
        {"up now\n", "run.replay:1: 'up' takes no arguments"},
        {"key ctrl+nope\n", "run.replay:1: 'key': unknown key 'nope'"},
        {"key hyper+z\n", "run.replay:1: 'key': unknown modifier 'hyper'"},
        {"text\n", "run.replay:1: 'text' needs the text to type"},
        {"screenshot\n", "run.replay:1: 'screenshot' takes one file name"},
        {"world-move 1 2 x\n", "run.replay:1: 'world-move': 'x' is not a duration"},
        {"quit now\n", "run.replay:1: 'quit' takes no arguments"},
        {"down 100001 5\n", "run.replay:1: 'down': 100001 is out of range (-100000..100000)"},
        {"world-move 0 -1e9\n", "run.replay:1: 'world-move': -1e9 is out of range"},
        {"down nan 5\n", "run.replay:1: 'down': 'nan' is not a number"},
        {"move 1 inf\n", "run.replay:1: 'move': 'inf' is not a number"},
        {"wait 1\nwait 3600.5\n", "run.replay:2: 'wait': 3600.5 seconds is longer than an hour"},
        {"move 1 2 1e300\n", "run.replay:1: 'move': 1e300 seconds is longer than an hour"},
    };
    // Only the start of the message is compared, so an expected text may stop before the message
    // does, as "'soon' is not a duration" can.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ErrorOf(text).rfind(expected, 0), 0u) << text << " gave: " << ErrorOf(text);
    }
    EXPECT_EQ(ErrorOf(""), "no error");
    // The limits themselves are allowed.
    EXPECT_EQ(ErrorOf("down -100000 100000\nwait 3600\n"), "no error");
}

TEST(ReplayScriptTest, EveryKindOfBlankIsBlank) {
    // A line of only a vertical tab or a form feed used to reach the word splitter empty.
    const auto s = ReplayScript::Parse("\v\n\f\n \v\t\f \r\n\vdown\f1\v2\f\n# x\v\n", "t");
    ASSERT_EQ(s.commands().size(), 1u);
    EXPECT_EQ(s.commands()[0].kind, ReplayCommand::Kind::Down);
    EXPECT_EQ(s.commands()[0].point, (engine::Vector2{1, 2}));
    EXPECT_EQ(s.commands()[0].line, 4);
}

TEST(ReplayScriptTest, MissingFileIsAnError) {
    // A file that cannot be found is reported with the same exception type as a bad line, so a
    // caller can handle both in one place.
    EXPECT_THROW(ReplayScript::Load("/nonexistent/x.replay"), ReplayError);
}

TEST(ReplayScriptTest, ParsesEveryCommand) {
    // The adjacent literals join into one script of twelve lines; the break inside "world-down 0
    // 0" is only in the source. With one command to a line, c[i] comes from line i + 1.
    const auto s = ReplayScript::Parse(
        "wait 0.5  # settle\ndown 10 20\nmove 30 40 0.25\nworld-move 1.5 -2\nup\nkey ctrl+shift+z\n"
        "key Right\ntext hello # world\nscreenshot out/a.png\ndump-scene d.json\nworld-down 0 "
        "0\nquit\n",
        "t");
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, ReplayCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].point, (engine::Vector2{10, 20}));
    EXPECT_DOUBLE_EQ(c[2].seconds, 0.25);
    EXPECT_TRUE(c[3].world);
    EXPECT_EQ(c[3].point, (engine::Vector2{1.5f, -2}));
    EXPECT_EQ(c[5].key, engine::KeyCode::Z);
    // The modifiers are compared in the order they were written, and ctrl and shift stand for the
    // left-hand keys.
    EXPECT_EQ(c[5].modifiers, (std::vector<engine::KeyCode>{engine::KeyCode::LeftControl,
                                                            engine::KeyCode::LeftShift}));
    EXPECT_EQ(c[6].key, engine::KeyCode::RightArrow);
    // After `text` a # is part of what is typed, whereas the one after `wait 0.5` above starts a
    // comment.
    EXPECT_EQ(c[7].text, "hello # world");
    EXPECT_EQ(c[8].text, "out/a.png");
    EXPECT_EQ(c[9].kind, ReplayCommand::Kind::DumpScene);
    EXPECT_EQ(c[11].line, 12);
    EXPECT_TRUE(s.TakesScreenshots());
}

// Records, each frame, what the player's input looked like.
struct Frame {
    // With no touch in a frame, phase stays Canceled and position keeps its default, so check
    // touches before reading meaning into either.
    int touches;
    engine::TouchPhase phase;
    engine::Vector2 position;
    bool ctrl, z;
    std::string text;
};

// Runs the script in a fresh 400x800 harness and returns one Frame for each frame run. The result
// is shorter than `frames` when the script quits first. Paths given to dump-scene are appended to
// `dumps` unless it is null.
std::vector<Frame> Play(const std::string& script, int frames,
                        std::vector<std::string>* dumps = nullptr) {
    testing_support::TestHarness h(400, 800);
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, so 8 units span 800 pixels. World commands
    // need this camera to be turned into screen positions.
    cam->SetOrthographicSize(4.f);  // 100 pixels per unit
    ReplayPlayer::Hooks hooks;
    hooks.windowToScreen = [](engine::Vector2 p) { return engine::Vector2{p.x, 800.f - p.y}; };
    // Only the path is recorded and no file is written.
    hooks.dumpScene = [dumps](const std::filesystem::path& p) {
        if (dumps) dumps->push_back(p.string());
    };
    ReplayPlayer player(ReplayScript::Parse(script, "t"), hooks);
    std::vector<Frame> out;
    // Quit is checked before a frame starts, so the frame in which the script asks for it is still
    // run and recorded.
    for (int i = 0; i < frames && !h.engine().QuitRequested(); ++i) {
        player.BeforeFrame(testing_support::TestHarness::kFrame);
        h.Step();
        Frame f{engine::Input::touchCount(),
                engine::TouchPhase::Canceled,
                {},
                engine::Input::GetKey(engine::KeyCode::LeftControl),
                engine::Input::GetKey(engine::KeyCode::Z),
                engine::Input::inputString()};
        // Touch 0 is read only when there is one.
        if (f.touches > 0) {
            f.phase = engine::Input::GetTouch(0).phase;
            f.position = engine::Input::GetTouch(0).position;
        }
        out.push_back(f);
    }
    return out;
}

TEST(ReplayPlayerTest, DragsFrameByFrameInWindowAndWorldCoordinates) {
    const auto f = Play("down 100 700\nmove 200 700 0.05\nup\nworld-down 1 1\n", 8);
    // Frames up to f[5] are read below, so a shorter run has to stop the test here.
    ASSERT_GE(f.size(), 6u);
    EXPECT_EQ(f[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(f[0].position, (engine::Vector2{100, 100}));  // y flipped from the window
    // Three frames of a 0.05 s move at 60 frames a second, evenly spaced, ending on the target.
    EXPECT_NEAR(f[1].position.x, 100 + 100 / 3.f, 0.5f);
    EXPECT_NEAR(f[2].position.x, 100 + 200 / 3.f, 0.5f);
    EXPECT_NEAR(f[3].position.x, 200.f, 0.01f);
    // The release takes the frame after the move's last step, at index 1 + 3 = 4, and the next
    // press waits for the one after that.
    EXPECT_EQ(f[4].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(f[5].phase, engine::TouchPhase::Began);
    // The view's centre is (200, 400), and one unit is 100 pixels each way, which gives (300,
    // 500).
    EXPECT_EQ(f[5].position, (engine::Vector2{300, 500}));  // world (1,1) through the camera
}

TEST(ReplayPlayerTest, WaitsKeysTextDumpsAndQuit) {
    std::vector<std::string> dumps;
    // The limit of 40 is well above the ten frames expected. If quit did not end the run, the
    // `wait 5` after it would fill all 40.
    const auto f =
        Play("wait 0.1\nkey ctrl+z\ntext hi\ndump-scene a.json\nquit\nwait 5\n", 40, &dumps);
    // 6 frames of waiting, the key held for one frame, released, the text, then the frame that
    // reaches the dump and quit runs and is the last.
    ASSERT_EQ(f.size(), 10u);
    // 0.1 s at 60 frames a second is 6 frames, indices 0 to 5, so the key is not down until f[6].
    EXPECT_FALSE(f[5].z);
    EXPECT_TRUE(f[6].ctrl && f[6].z);
    EXPECT_FALSE(f[7].ctrl || f[7].z);
    EXPECT_EQ(f[8].text, "hi");
    // The hook got the name as written in the script, and exactly once.
    EXPECT_EQ(dumps, (std::vector<std::string>{"a.json"}));
}

}  // namespace
