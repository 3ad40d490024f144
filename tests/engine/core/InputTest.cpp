/*
 * Drives the input state through a harness: each test queues touch, mouse or key events, runs
 * frames with Step, then reads the static Input queries. Queued events show up only after a step,
 * so each block follows the order queue, step, check. Press and release edges last one frame,
 * while held states carry on until the release.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/TestHarness.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using testing_support::TestHarness;

namespace {

TEST(InputTest, EveryPhaseOfATouchIsSeenForAtLeastOneFrame) {
    TestHarness h;
    // Down, two moves and up all queued before one frame: the engine spreads them out.
    h.TouchDown({10, 10});
    h.TouchMove({20, 10});
    h.TouchMove({30, 10});
    h.TouchUp({30, 10});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(10, 10));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(30, 10)) << "moves coalesce";
    // The delta spans both merged moves, from the Began position to the last one: 30 - 10 = 20 on
    // x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(20, 0));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, LeftMouseIsTouchZeroAndATouchIsMouseZeroButNeverTwoTouches) {
    TestHarness h;
    h.MouseDown({5, 5});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    h.MouseMove({8, 5});
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.MouseUp({8, 5});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // The mouse touch is still listed as Ended here; this extra frame drops it, so the count of 1
    // below comes from the finger alone.
    h.Step();
    h.TouchDown({1, 1});
    h.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    h.MouseMove({2, 2});  // a hovering mouse does not touch
    h.TouchUp({1, 1});
    h.Step();
    // The lifted finger is still counted in its Ended frame. Had the hovering mouse counted too,
    // this would be 2.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(InputTest, KeysWithModifiersAndKeyRepeat) {
    TestHarness h;
    h.KeyDown(KeyCode::LeftControl);
    h.KeyDown(KeyCode::Z);
    h.KeyDown(KeyCode::Z);  // repeat while held: no second press
    h.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    h.KeyUp(KeyCode::Z);
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    // Names need not match the enumerator: "Right" gives RightArrow and lower-case "z" gives Z.
    EXPECT_EQ(engine::KeyFromName("Right"), KeyCode::RightArrow);
    EXPECT_EQ(engine::KeyFromName("z"), KeyCode::Z);
    EXPECT_FALSE(engine::KeyFromName("NoSuchKey").has_value());
}

}  // namespace
