/*
 * Drives the level scene for the tests that share this fixture. Enter hooks the popups and the
 * completion event, loads the scene and waits for the remote values; Reload puts a further level
 * into the same run. The drawing methods lead a finger along the board's own solution, and a solve
 * makes the completion handler stamp solvedAt, from which StepToSinceSolve counts. A test
 * therefore enters once, draws, and then steps.
 */
#include "tests/screens/LevelScreenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/GameManager.h"
#include "scenes/GameScreens.h"
#include "screens/ScreenHooks.h"

namespace screens_test {

using Korvo::Strakka::ScreenHooks;

LevelScreenTest::LevelScreenTest() {
    remote->numbers = {{"start_capping", 120.0}, {"inter_capping", 120.0}};
}

void LevelScreenTest::Enter(const std::string& series, int level) {
    ScreenHooks::Table& hooks = ScreenHooks::Current();
    if (recordPopups) {
        hooks.openQuitLevel = [this] { popups.push_back("quit"); };
        hooks.openSpecialLevelOffer = [this] { popups.push_back("offer"); };
        hooks.openSpecialCompleted = [this](std::function<void()> next) {
            popups.push_back("special-completed");
            specialNext = std::move(next);
        };
    }
    // Added anew at each call of Enter, which is why further levels go through Reload.
    Korvo::Strakka::Game::LevelManager::LevelCompleted() +=
        [this](const ILevel&) { solvedAt = engine::Time::timeAsDouble(); };
    EnterMain(level);
    // EnterMain asks for a normal level.
    if (series != "Normal") Reload(series, level);
    ASSERT_TRUE(
        StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
    h.StepSeconds(0.6);  // the network's load latency
}

void LevelScreenTest::Reload(const std::string& series, int level) {
    LoadGameDetails request;
    // The game type is the same for all series; the level id alone tells them apart.
    request.SetGameType(GameType::Normal);
    request.SetLevelId(series);
    request.SetLevel(level);
    Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(request);
    h.engine().LoadSceneNow("Main");
    h.Step();
}

void LevelScreenTest::EndCapping() {
    // Outlasts the 2 s set by ShortCapping, not the default 120 s.
    h.StepSeconds(2.5);
}

GameBoard* LevelScreenTest::Board() const {
    return Manager() ? Manager()->GameBoard() : nullptr;
}

Korvo::Strakka::Game::LevelManager* LevelScreenTest::Manager() const {
    return Korvo::Strakka::Game::LevelManager::Instance();
}

engine::Vector2 LevelScreenTest::EntryWorld(int entry) const {
    return Board()->PieceOfEntry(entry)->transform().position().xy();
}

void LevelScreenTest::DrawSegments(int segments) {
    ASSERT_NE(Board(), nullptr);
    const int entries = static_cast<int>(Board()->Level().Line().size());
    // A line of n entries has n - 1 segments: with 5 entries, 4 segments is the most that passes.
    ASSERT_GT(entries, segments) << "the level has fewer segments";
    finger.Down(EntryWorld(0));
    for (int i = 1; i <= segments; ++i) finger.MoveTo(EntryWorld(i));
    finger.Up();
}

void LevelScreenTest::DrawSolution() {
    ASSERT_NE(Board(), nullptr);
    DrawSegments(static_cast<int>(Board()->Level().Line().size()) - 1);
}

void LevelScreenTest::StepToSinceSolve(double seconds) {
    // Without a solve, the loop below would count from -1 and end too early.
    ASSERT_GE(solvedAt, 0.0) << "no level was solved";
    while (engine::Time::timeAsDouble() < solvedAt + seconds) h.Step();
}

void LevelScreenTest::StepPastHide() {
    h.StepSeconds(Korvo::Strakka::GameScreens::PanelHideSeconds + 0.05);
}

bool LevelScreenTest::Interactable(const std::string& button) const {
    engine::GameObject* go = engine::GameObject::Find(button);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable();
}

std::string LevelScreenTest::AdPlacement() const {
    if (Active("AdOverlay") == nullptr) return "";
    return TextOf("AdOverlay/Placement");
}

}  // namespace screens_test
