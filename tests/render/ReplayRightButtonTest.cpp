// The right mouse button in replays: `right-down X Y` and `right-up`, as the level editor's
// "finish the path" is scripted.
#include <gtest/gtest.h>

#include "app/ReplayPlayer.h"
#include "app/ReplayScript.h"
#include "engine/input/Input.h"
#include "tests/support/TestHarness.h"

namespace {

using strakka_app::ReplayCommand;
using strakka_app::ReplayError;
using strakka_app::ReplayPlayer;
using strakka_app::ReplayScript;

// Returns the text of the ReplayError thrown while parsing, or "no error" when the script parses.
// The name "run.replay" passed here is what the expected messages begin with.
std::string ErrorOf(const std::string& text) {
    try {
        ReplayScript::Parse(text, "run.replay");
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ReplayRightButtonTest, ParsesAndRefusesLikeTheOtherPointerCommands) {
    const auto s = ReplayScript::Parse("right-down 10 20\nright-up\n", "t");
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].kind, ReplayCommand::Kind::RightDown);
    EXPECT_EQ(s.commands()[0].point, (engine::Vector2{10, 20}));
    EXPECT_EQ(s.commands()[1].kind, ReplayCommand::Kind::RightUp);
    // rfind with position 0 can match only at index 0, so a result of 0 means the message starts
    // with this text. Whatever follows the prefix is not checked.
    EXPECT_EQ(
        ErrorOf("right-down 10\n").rfind("run.replay:1: 'right-down' takes two coordinates", 0),
        0u);
    EXPECT_EQ(
        ErrorOf("right-down 1 y\n").rfind("run.replay:1: 'right-down': 'y' is not a number", 0),
        0u);
    EXPECT_EQ(ErrorOf("right-up 3\n").rfind("run.replay:1: 'right-up' takes no arguments", 0), 0u);
}

TEST(ReplayRightButtonTest, PressesAndReleasesTheRightButtonWithoutATouch) {
    testing_support::TestHarness h(400, 800);
    ReplayPlayer::Hooks hooks;
    // The view is 800 high and y is turned over, so the scripted window y of 700 becomes 800 - 700
    // = 100 on the screen.
    hooks.windowToScreen = [](engine::Vector2 p) { return engine::Vector2{p.x, 800.f - p.y}; };
    ReplayPlayer player(ReplayScript::Parse("right-down 100 700\nright-up\n", "t"), hooks);
    struct Seen {
        bool down, held, up;
        engine::Vector3 at;
        int touches;
    };
    std::vector<Seen> seen;
    // The player must feed its input before Step runs the frame, and the state is read after it.
    // The third pass has no command left and shows that the down and up flags do not linger.
    for (int i = 0; i < 3; ++i) {
        player.BeforeFrame(testing_support::TestHarness::kFrame);
        h.Step();
        seen.push_back({engine::Input::GetMouseButtonDown(1), engine::Input::GetMouseButton(1),
                        engine::Input::GetMouseButtonUp(1), engine::Input::mousePosition(),
                        engine::Input::touchCount()});
    }
    EXPECT_TRUE(seen[0].down && seen[0].held);
    EXPECT_EQ(seen[0].at.x, 100.f);
    EXPECT_EQ(seen[0].at.y, 100.f);  // y flipped from the window
    EXPECT_EQ(seen[0].touches, 0);   // the right button is not the primary pointer
    // The script has no wait, yet the release comes one frame after the press, so the press is
    // seen as held for a whole frame.
    EXPECT_TRUE(seen[1].up && !seen[1].held);
    EXPECT_FALSE(seen[2].down || seen[2].up);
    EXPECT_TRUE(player.finished());
}

}  // namespace
