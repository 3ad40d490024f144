#pragma once
// The screen after a normal level is solved: the rank board (which grants the level's points as
// it appears), an optional rewarded bonus of rank points, the share button, and the move-on
// control, "No, Thanks" while the bonus is on offer and "Continue" after, hidden for the first
// seconds. Moving on loads the next normal level, or every fifth level opens the special-level
// offer instead.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneContext.h"
#include "framework/ShowHidable.h"
#include "screens/RankingBoard.h"

namespace Korvo::Strakka::Game {

class LevelManager;

class LevelCompletePanel final : public ShowHidable {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    static constexpr float NextTextDelaySeconds = 3.f;
    static constexpr int BonusPoints = 30;

    void Wire(Korvo::Strakka::RankingBoard* rankingBoard, engine::Button* bonusRewardBtn,
              engine::Text* nextLevelTxt);
    // The move-on control around the text, hidden and shown with it (so it cannot be pressed
    // while its label is hidden).
    void SetNextLevelButton(engine::Button* button) { _nextLevelBtn = button; }
    // The three star icons (filled for each star earned, outlined for the rest), the title
    // (which names a named figure), the line that takes the bonus button's place once it is
    // gone, and the last screen shown instead of a next level once every level is done.
    void SetStars(std::array<engine::Text*, 3> stars);
    void SetTitle(engine::Text* title) { _title = title; }
    void SetBonusNote(engine::Text* note) { _bonusNote = note; }
    void SetEnding(ShowHidable* ending) { _ending = ending; }

    // "You drew a fox!" for a named figure, "Level Complete!" otherwise.
    static std::string TitleFor(const std::string& figureName);

    void Show(bool animate, std::function<void()> completed) override;
    void BonusLevelReward();
    void NextLevel();
    // True after the frontier level of the normal series when it is a multiple of 5.
    bool IsNextSpecialLevel() const;

    Game::LevelManager* _levelManager() const;

  private:
    SceneContext context_;
    engine::Routine DelayedText();

    engine::Ref<Korvo::Strakka::RankingBoard> _rankingBoard;
    engine::Ref<engine::Button> _bonusRewardBtn;
    engine::Ref<engine::Text> _nextLevelTxt;
    engine::Ref<engine::Button> _nextLevelBtn;
    engine::RoutineHandle _delayedText;
    std::array<engine::Ref<engine::Text>, 3> _stars;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _bonusNote;
    engine::Ref<ShowHidable> _ending;
};

}  // namespace Korvo::Strakka::Game
