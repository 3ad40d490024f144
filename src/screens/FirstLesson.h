#pragma once
// The first lessons, on the board itself: on level 1 of a player who has solved nothing yet the
// tutorial hand walks the first segment of the solution under one line of text, "Draw every
// line in one stroke"; on the first of levels 2 and 3 whose start is forced (two points with an
// odd number of lines) it walks from such a point, saying "Start at a point with an odd number
// of lines". The hand walks again after a pause, a few times, and then rests pointing at the
// start, so that a screen left alone stops moving; a finger on the board sets it walking again.
// The lesson is gone when the player draws the first segment (or when a hint takes the hand
// over).
#include <string>

#include "core/ILevel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/SceneContext.h"
#include "puzzle/GameBoard.h"
#include "puzzle/HandController.h"

namespace Korvo::Strakka {

class FirstLesson final : public engine::Component {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    static constexpr const char* kOneStroke = "Draw every line in one stroke";
    static constexpr const char* kOddStart = "Start at a point with an odd number of lines";
    // Seconds between two walks of the hand.
    static constexpr float kPause = 0.8f;
    // Walks of the hand before it rests, from the level's start or the last touch on the board.
    static constexpr int kWalks = 3;

    void Wire(::GameBoard* board, HandController* hand, engine::Text* text);
    // The lesson a level teaches for a player who has solved `solved` normal levels ("" none).
    static std::string LessonFor(const std::string& series, const ILevel& level, int solved);
    bool Showing() const { return !_lesson.empty(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    SceneContext context_;
    void OnLevelLoaded(const ILevel& level);
    void Walk();
    void Rest();
    void End();

    engine::Ref<::GameBoard> _board;
    engine::Ref<HandController> _hand;
    engine::Ref<engine::Text> _text;
    std::string _lesson;
    float _idle = 0.f;
    int _walks = 0;
    bool _subscribed = false;
};

}  // namespace Korvo::Strakka
