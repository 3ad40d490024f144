// The first lessons as a new player meets them: the hand and its line of text on level 1 of a
// player who has solved nothing, gone at the first segment and not shown again once level 1 is
// solved; the odd-point lesson on the first forced start of levels 2 and 3.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "progress/PrefManager.h"
#include "screens/FirstLesson.h"
#include "tests/screens/LevelScreenFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::FirstLesson;

TEST_F(LevelScreenTest, LevelOneOfAFirstStartShowsTheHandAndTheLineUntilTheFirstSegment) {
    Enter("Normal", 1);
    ASSERT_NE(Active("LessonText"), nullptr);
    EXPECT_EQ(TextOf("LessonText"), FirstLesson::kOneStroke);
    ASSERT_NE(Active("Hand"), nullptr) << "the hand walks the first segment";
    // It walks again after it hides (a few times, then it rests on the start: LevelAtRestTest).
    h.StepSeconds(4.0);
    EXPECT_NE(Active("LessonText"), nullptr);
    bool handSeen = false;
    for (int i = 0; i < 120 && !handSeen; ++i) {
        h.Step();
        handSeen = Active("Hand") != nullptr;
    }
    EXPECT_TRUE(handSeen);

    DrawSegments(1);
    h.Step();
    EXPECT_EQ(Active("LessonText"), nullptr) << "gone at the first segment";
    EXPECT_EQ(Active("Hand"), nullptr);
    h.StepSeconds(2.0);
    EXPECT_EQ(Active("Hand"), nullptr) << "and it does not come back";

    // Once level 1 is solved, replaying it teaches nothing.
    PrefManager::SetInt("Normal_Level_Complete", 1);
    Reload("Normal", 1);
    h.Step(2);
    EXPECT_EQ(Active("LessonText"), nullptr);
    EXPECT_EQ(Active("Hand"), nullptr);
}

TEST_F(LevelScreenTest, TheFirstForcedStartOfLevelsTwoAndThreeTeachesTheOddPoint) {
    PrefManager::SetInt("Normal_Level_Complete", 1);
    Enter("Normal", 2);
    ASSERT_NE(Active("LessonText"), nullptr) << "level 2 is the first figure with a forced start";
    EXPECT_EQ(TextOf("LessonText"), FirstLesson::kOddStart);
    EXPECT_NE(Active("Hand"), nullptr);
    // A hint takes the hand over: the lesson steps aside.
    TapObject("HintButton");
    h.Step(2);
    EXPECT_EQ(Active("LessonText"), nullptr);

    PrefManager::SetInt("Normal_Level_Complete", 2);
    Reload("Normal", 3);
    h.Step(2);
    EXPECT_EQ(Active("LessonText"), nullptr) << "level 3 teaches nothing new";
}

}  // namespace
}  // namespace screens_test
