#pragma once
// The game scene "Main" with its level screens and the simulated ad network, entered on a level
// of either series, with the popups' answers recorded instead of opened.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "progress/LevelManager.h"
#include "puzzle/GameBoard.h"
#include "tests/monetization/ServicesFixture.h"
#include "tests/support/Finger.h"

namespace screens_test {

class LevelScreenTest : public monetization_test::ServicesTest {
  protected:
    LevelScreenTest();

    // Enters the level with the remote values loaded and the first ads loaded.
    void Enter(const std::string& series, int level);
    // Loads "Main" again on a level, as the menu would.
    void Reload(const std::string& series, int level);
    // Shortens the capping period of the start to 2 s (call before Enter); EndCapping then waits
    // it out, so interstitials are due. Without it the start's period lasts 120 s.
    void ShortCapping() { remote->numbers["start_capping"] = 2.0; }
    void EndCapping();

    GameBoard* Board() const;
    Korvo::Strakka::Game::LevelManager* Manager() const;
    // Drags through the whole solution path, then lifts the finger.
    void DrawSolution();
    // Drags the first `segments` segments of the solution path.
    void DrawSegments(int segments);
    // Steps frames until `seconds` of game time have passed since the last solve.
    void StepToSinceSolve(double seconds);
    // Steps frames until a panel that began to hide on the last frame is gone.
    void StepPastHide();
    bool Interactable(const std::string& button) const;
    // The placement the ad overlay names, or "" without an overlay.
    std::string AdPlacement() const;

    // With false, Enter leaves the shared popups and the audio manager to answer.
    bool recordPopups = true;
    // What the popups were asked for, in order ("quit", "offer", "special-completed", ...).
    std::vector<std::string> popups;
    // The special-completed popup's move-on action, as the popup would run it.
    std::function<void()> specialNext;

    testing_support::Finger finger{h};
    // Game time of the last solve (the level manager's completion), -1 before any.
    double solvedAt = -1.0;

  private:
    engine::Vector2 EntryWorld(int entry) const;
};

}  // namespace screens_test
