/*
 * Runs the real "Main" scene on the headless engine for the tests, with player data and analytics
 * kept in the harness's temporary folder. The constructor prepares storage, resources and
 * services, and a test then calls Enter before it uses the board, since the drawing helpers look
 * it up in the loaded scene. Strokes go through the simulated finger as touches, and their effects
 * are read back from the scene, the stored preferences or the analytics file.
 */
#include "tests/progress/MainSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameManager.h"
#include "scenes/GameSetup.h"
#include "scenes/MainScene.h"
#include "sdk/AnalyticsService.h"

namespace progress_test {

// The data folder and preferences are redirected before the scene is registered, so nothing it
// stores lands in the real folder. Unloading the resources makes each test load its assets afresh.
MainSceneTest::MainSceneTest() {
    engine::DataFolder::SetOverride(h.TempDir());
    engine::PlayerPrefs::Open(h.TempDir());
    Korvo::Strakka::GameSetup::TellEngine();
    engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath());
    engine::Resources::UnloadAll();
    // The real file-backed service, so the tests read what a player's analytics file would hold.
    Korvo::Strakka::GameServices services;
    analyticsFile_ = h.TempDir() / "analytics.jsonl";
    services.analytics = std::make_shared<sdk::AnalyticsService>(analyticsFile_);
    Korvo::Strakka::MainScene::Register(services);
}

// Both settings are process-wide and would carry over into the next test. The body runs before the
// members are destroyed, so the harness still exists while the preferences close.
MainSceneTest::~MainSceneTest() {
    engine::PlayerPrefs::Close();
    engine::DataFolder::SetOverride({});
}

// The request has to be stored before the scene loads, because the level is chosen from it during
// the load.
void MainSceneTest::Enter(const std::string& series, int level) {
    LoadGameDetails request;
    request.SetGameType(GameType::Normal);
    request.SetLevelId(series);
    request.SetLevel(level);
    Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(request);
    h.engine().LoadSceneNow(Korvo::Strakka::MainScene::kName);
    h.Step();
}

// Looked up afresh on each call, since every Enter replaces the scene's objects; a pointer kept
// from before it must not be used.
GameBoard* MainSceneTest::Board() const {
    return engine::FindObjectOfType<GameBoard>();
}

Korvo::Strakka::Game::LevelManager* MainSceneTest::Manager() const {
    return engine::FindObjectOfType<Korvo::Strakka::Game::LevelManager>();
}

// Rereads the file on each call, in the order written, so back() is the newest event. A file that
// cannot be opened gives an empty list, while a line that is not JSON throws.
std::vector<nlohmann::json> MainSceneTest::AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(AnalyticsFile());
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<nlohmann::json> MainSceneTest::Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : AnalyticsLines()) {
        if (line.at("name") == name) found.push_back(line);
    }
    return found;
}

// The entry counts along the drawing path, not over the pieces.
engine::Vector2 MainSceneTest::EntryWorld(int entry) const {
    return Board()->PieceOfEntry(entry)->transform().position().xy();
}

void MainSceneTest::Down(engine::Vector2 world) {
    finger.Down(world);
}

void MainSceneTest::MoveTo(engine::Vector2 world, float step) {
    finger.MoveTo(world, step);
}

void MainSceneTest::Up() {
    finger.Up();
}

// Waits up to 600 frames for the button to be active, as an object can be found while its panel is
// hidden. A failed ASSERT leaves only this helper; the calling test carries on.
void MainSceneTest::MoveOn() {
    engine::GameObject* button = nullptr;
    for (int i = 0; i < 600 && button == nullptr; ++i) {
        h.Step();
        engine::GameObject* go = engine::GameObject::Find("NextLevelButton");
        if (go && go->activeInHierarchy()) button = go;
    }
    ASSERT_NE(button, nullptr) << "no move-on button on the level-complete panel";
    h.Tap(button->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    h.Step();
}

// For a path of four entries the finger goes down on entry 0, moves to 1, 2 and 3, and lifts.
void MainSceneTest::DrawSolution() {
    const int entries = static_cast<int>(Board()->Level().Line().size());
    ASSERT_GT(entries, 1) << "no level on the board";
    Down(EntryWorld(0));
    for (int i = 1; i < entries; ++i) MoveTo(EntryWorld(i));
    Up();
}

}  // namespace progress_test
