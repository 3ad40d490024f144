/*
 * Runs the game on the headless harness from a private temp folder and gives tests the taps and
 * look-ups they drive it with. The constructor points storage and the network state at test values
 * and fills in default remote values and ad timings. Start builds the services from these and
 * loads the scene, so a test adjusts them between the two. Taps go through the harness as pointer
 * input, and results are read back from live objects, the analytics file and the log.
 */
#include "tests/screens/FlowFixture.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSetup.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuUIManager.h"
#include "sdk/AnalyticsService.h"
#include "sdk/DialogPermissions.h"
#include "sdk/LocalMessaging.h"

namespace screens_test {

FlowTest::FlowTest() {
    engine::DataFolder::SetOverride(h.TempDir());
    engine::PlayerPrefs::Open(h.TempDir());
    Korvo::Strakka::GameSetup::TellEngine();
    engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath());
    engine::Resources::UnloadAll();
    engine::NetworkProbe::SetOverride(engine::NetworkState{true, true, false});
    remote = std::make_shared<monetization_test::ScriptedRemoteConfig>(h.engine().dispatcher());
    // With both cappings at 0, no waiting period holds an interstitial back unless a test sets a
    // longer one.
    remote->numbers = {{"start_capping", 0.0}, {"inter_capping", 0.0}};
    remote->flags = {{"check_internet", true}};
    adSettings.loadLatency = 0.2;
    adSettings.adLength = 2.0;
}

FlowTest::~FlowTest() {
    // The overrides outlive a test object, so they are dropped here; otherwise a test that ends
    // offline would leave the next user of the probe offline.
    engine::NetworkProbe::SetOverride(std::nullopt);
    engine::PlayerPrefs::Close();
    engine::DataFolder::SetOverride({});
}

void FlowTest::Start(const std::string& scene) {
    if (!askConsent) PrefManager::SetInt("ConsentActive", 1);
    engine::MainThreadDispatcher& mainThread = h.engine().dispatcher();
    services.analytics = std::make_shared<sdk::AnalyticsService>(h.TempDir() / "analytics.jsonl");
    // Both pointers share one network: services.ads is what the game uses, ads keeps the concrete
    // type for the tests.
    services.ads = ads = std::make_shared<sdk::SimulatedAdNetwork>(mainThread, adSettings);
    services.remoteConfig = remote;
    services.messaging = std::make_shared<sdk::LocalMessaging>(mainThread);
    services.permissions =
        std::make_shared<sdk::DialogPermissions>(mainThread, sdk::DialogPermissions::Mode::Granted);
    Korvo::Strakka::RegisterGameScenes(services);
    h.engine().LoadSceneNow(scene);
    h.Step();
}

std::string FlowTest::SceneName() {
    return h.engine().ActiveScene().name();
}

engine::GameObject* FlowTest::Active(const std::string& name) const {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
}

void FlowTest::TapObject(const std::string& name) {
    engine::GameObject* go = Active(name);
    // A failed ASSERT leaves only this helper: the test is marked failed but carries on after the
    // call.
    ASSERT_NE(go, nullptr) << name << " is not on screen";
    auto* rect = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    h.Tap(rect->ScreenBounds().Center());
}

void FlowTest::TapTile(const LevelTileUI* tile) {
    ASSERT_NE(tile, nullptr);
    auto* rect = tile->gameObject().GetComponent<engine::RectTransform>();
    h.Tap(rect->ScreenBounds().Center());
}

std::vector<LevelTileUI*> FlowTest::ShowLevelList() {
    TapObject("LevelsButton");
    h.StepSeconds(0.4);  // the list slides up over the menu
    auto* manager = Korvo::Strakka::Menu::UIManager::Instance();
    if (manager == nullptr || manager->LevelsPanel() == nullptr) return {};
    return manager->LevelsPanel()->Tiles();
}

LevelTileUI* FlowTest::Tile(const std::vector<LevelTileUI*>& tiles, const std::string& series,
                            int no) {
    // Numbers repeat between series (there is a Normal 3 and a Special 3), so both must match.
    for (LevelTileUI* t : tiles)
        if (t->LevelId() == series && t->LevelNo() == no) return t;
    return nullptr;
}

int FlowTest::Plays(const std::string& clip) {
    return testing_support::TestHarness::Plays(clip);
}

void FlowTest::RewardedToday() {
    // Reads the manual clock, so a test that sets the date must do so before this call.
    PrefManager::SetString("LastRewardTime", std::to_string(h.clock().LocalNow().Ticks()));
}

std::vector<nlohmann::json> FlowTest::Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    // The file is read afresh on each call, one JSON object per line, in the order written.
    // Without a file the result is empty; a malformed line throws.
    std::ifstream in(h.TempDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("name") == name) found.push_back(event);
    }
    return found;
}

bool FlowTest::Logged(const std::string& text) {
    for (const engine::LogEntry& e : h.log().Entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace screens_test
