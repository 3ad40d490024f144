// The level screen left alone settles: the first lesson's hand walks a few times and then rests
// on the start point, the glow under an unfinished stroke's end dies down after the finger lifts,
// and from then on every frame repeats the last one and none is drawn. A touch on the board
// draws again, and sets the hand walking again; a hint takes the resting hand over.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/HandController.h"
#include "screens/FirstLesson.h"
#include "tests/monetization/DrawnFrames.h"
#include "tests/screens/LevelScreenFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::FirstLesson;
using Korvo::Strakka::HandController;

class LevelAtRestTest : public LevelScreenTest {
  protected:
    // Long frames: every frame is drawn for real, on a small surface.
    static constexpr double kStep = 0.05;
    // Longer than any idle animation of the level screen runs before it rests.
    static constexpr double kSettle = 8.0;

    void Open() {
        ASSERT_TRUE(drawn.Open(h, 225, 400));
        Enter("Normal", 1);
    }
    // Steps `seconds` in frames of kStep; how many of those frames were drawn.
    std::uint64_t DrawnOver(double seconds) {
        const std::uint64_t before = drawn.device().framesDrawn();
        h.StepSeconds(seconds, kStep);
        return drawn.device().framesDrawn() - before;
    }
    // Steps `seconds`; how many of those frames repeated the last one.
    std::uint64_t RepeatedOver(double seconds) {
        const std::uint64_t before = drawn.device().framesSkipped();
        h.StepSeconds(seconds, kStep);
        return drawn.device().framesSkipped() - before;
    }
    engine::Vector3 PointOfEntry(int entry) const {
        return Board()->PieceOfEntry(entry)->transform().position();
    }
    HandController* Hand() const {
        engine::GameObject* hand = Active("Hand");
        return hand ? hand->GetComponent<HandController>() : nullptr;
    }
    engine::ParticleSystem* GlowOfEntry(int entry) const {
        engine::Transform* glow = Board()->PieceOfEntry(entry)->transform().Find("HighlightGlow");
        return glow ? glow->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    }

    monetization_test::DrawnFrames drawn;
};

TEST_F(LevelAtRestTest, TheLessonsHandWalksAFewTimesThenRestsOnTheStartAndNothingIsDrawn) {
    Open();
    ASSERT_NE(Hand(), nullptr);
    EXPECT_GE(DrawnOver(2.5), 10u) << "the hand walks the first segment";

    h.StepSeconds(kSettle, kStep);
    HandController* hand = Hand();
    ASSERT_NE(hand, nullptr) << "the hand stays on the board";
    EXPECT_TRUE(hand->Resting());
    EXPECT_EQ(hand->transform().position(), PointOfEntry(0)) << "pointing at the start";
    EXPECT_EQ(TextOf("LessonText"), FirstLesson::kOneStroke);
    EXPECT_EQ(DrawnOver(3.0), 0u) << "no frame drawn at rest";

    // A finger on the board lights the point: drawn at once. Lifted without a segment drawn,
    // the hand walks again, then rests again.
    finger.Down(PointOfEntry(0).xy());
    EXPECT_TRUE(drawn.device().presentedLastFrame());
    h.StepSeconds(0.5, kStep);
    finger.Up();
    ASSERT_NE(Hand(), nullptr);
    EXPECT_GE(DrawnOver(1.5), 10u);
    EXPECT_FALSE(Hand()->Resting()) << "walking again";
    h.StepSeconds(kSettle, kStep);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_TRUE(Hand()->Resting());
    EXPECT_EQ(DrawnOver(3.0), 0u);
    EXPECT_EQ(RepeatedOver(1.0), 20u);
}

// The resting hand is the lesson's: a hint takes it over, walks it along the hinted stretch and
// hides it at the end, as a hint always does.
TEST_F(LevelAtRestTest, AHintTakesTheRestingHandOverAndHidesItAtTheEnd) {
    Open();
    h.StepSeconds(kSettle, kStep);
    ASSERT_NE(Hand(), nullptr);
    ASSERT_TRUE(Hand()->Resting());
    TapObject("HintButton");
    h.Step(1, kStep);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_FALSE(Hand()->Resting());
    EXPECT_EQ(Hand()->Paths().size(), Board()->Level().Line().size()) << "the hinted stretch";
    EXPECT_GE(DrawnOver(1.0), 10u);
    h.StepSeconds(kSettle, kStep);
    EXPECT_EQ(Active("Hand"), nullptr);
    EXPECT_EQ(Active("LessonText"), nullptr);
}

TEST_F(LevelAtRestTest, AnUnfinishedStrokesEndGlowsWhileDrawnAndRestsOnItsRing) {
    Open();
    DrawSegments(1);  // the lesson is learnt: only the stroke is left on the board
    engine::ParticleSystem* glow = GlowOfEntry(1);
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isEmitting()) << "the stroke's end glows";
    EXPECT_GE(DrawnOver(1.0), 10u);

    h.StepSeconds(kSettle, kStep);
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_NE(Board()->PieceOfEntry(1)->transform().Find("EndRing"), nullptr);
    EXPECT_TRUE(Board()->PieceOfEntry(1)->transform().Find("EndRing")->gameObject().activeSelf())
        << "the steady ring still marks where the stroke goes on";
    EXPECT_EQ(DrawnOver(3.0), 0u) << "no frame drawn at rest";

    // A finger held on the stroke's end keeps it glowing for as long as it stays.
    finger.Down(PointOfEntry(1).xy());
    EXPECT_TRUE(glow->isEmitting());
    EXPECT_GE(DrawnOver(kSettle), 100u);
    EXPECT_TRUE(glow->isEmitting()) << "held";
    finger.Up();
    h.StepSeconds(kSettle, kStep);
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_EQ(DrawnOver(3.0), 0u);
}

}  // namespace
}  // namespace screens_test
