/*
 * Sets up the outside world of a scene test and then drives the scene through it. The constructor
 * points the engine's static storage and resource state at known values and makes the scripted
 * services; EnterMain makes the rest from the settings as they stand at that moment, registers the
 * whole set and loads the scene. The remaining helpers step frames, tap and read back what the
 * live scene shows, logs or writes. EnterMain has to run before Events, because it sets the path
 * that Events reads.
 */
#include "tests/monetization/ServicesFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "scenes/GameSetup.h"
#include "scenes/MainScene.h"
#include "sdk/AnalyticsService.h"

namespace monetization_test {

ServicesTest::ServicesTest() {
    engine::DataFolder::SetOverride(h.TempDir());
    engine::PlayerPrefs::Open(h.TempDir());
    Korvo::Strakka::GameSetup::TellEngine();
    engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath());
    engine::Resources::UnloadAll();
    engine::UrlOpener::ClearHistory();
    remote = std::make_shared<ScriptedRemoteConfig>(h.engine().dispatcher());
    remote->numbers = {{"start_capping", 120.0}, {"inter_capping", 120.0}};
    remote->flags = {{"check_internet", true}};
    messaging = std::make_shared<sdk::LocalMessaging>(h.engine().dispatcher());
    review = std::make_shared<sdk::CardReview>(h.engine().dispatcher());
    share = std::make_shared<sdk::CardShareSheet>();
    adSettings.loadLatency = 0.5;
    adSettings.adLength = 5.0;
}

// Undoes static settings that outlive the fixture; otherwise the override would still name this
// test's folder when the next test starts.
ServicesTest::~ServicesTest() {
    engine::PlayerPrefs::Close();
    engine::DataFolder::SetOverride({});
}

void ServicesTest::EnterMain(int level) {
    // Written before the scene loads, so the scene finds the answer already stored when it starts.
    if (!askConsent) PrefManager::SetInt("ConsentActive", 1);
    engine::MainThreadDispatcher& mainThread = h.engine().dispatcher();
    analyticsFile = h.TempDir() / "analytics.jsonl";
    services.analytics = std::make_shared<sdk::AnalyticsService>(analyticsFile);
    // The fixture and the scene share one object: a test that steers `ads` steers the network the
    // game is using.
    services.ads = ads = std::make_shared<sdk::SimulatedAdNetwork>(mainThread, adSettings);
    services.adSeed = adSettings.seed;
    services.remoteConfig = remote;
    services.messaging = messaging;
    services.permissions = permissions =
        std::make_shared<sdk::DialogPermissions>(mainThread, permissionMode);
    services.review = review;
    services.share = share;
    services.capture = capture;
    // The services and the level request both have to be in place before LoadSceneNow.
    Korvo::Strakka::MainScene::Register(services);
    LoadGameDetails request;
    request.SetGameType(GameType::Normal);
    request.SetLevelId("Normal");
    request.SetLevel(level);
    Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(request);
    h.engine().LoadSceneNow(Korvo::Strakka::MainScene::kName);
    h.Step();
}

// The condition is asked before each step and once more after the last, so one that already holds
// costs no frame, and maxFrames of 0 still asks once.
bool ServicesTest::StepUntil(const std::function<bool()>& done, int maxFrames, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        h.Step();
        // Gives a worker thread a chance to run between frames that otherwise spin without pause.
        std::this_thread::yield();
    }
    return done();
}

engine::GameObject* ServicesTest::Active(const std::string& name) const {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
}

// A failed ASSERT leaves only this helper; the calling test carries on after it.
void ServicesTest::TapObject(const std::string& name) {
    engine::GameObject* go = Active(name);
    ASSERT_NE(go, nullptr) << name << " is not on screen";
    auto* rect = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    h.Tap(rect->ScreenBounds().Center());
}

// The part before the first slash is found by name, the rest below it: "A/B/C" finds "A", then
// "B/C" from there. A miss returns a marker text instead of failing, so the comparison in the test
// prints it.
std::string ServicesTest::TextOf(const std::string& path) const {
    const std::size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (root == nullptr) return "<no " + path + ">";
    engine::Transform* t = slash == std::string::npos
                               ? &root->transform()
                               : root->transform().Find(path.substr(slash + 1));
    auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

// Reads the file afresh on each call. A file that does not exist gives an empty list, while a
// malformed line throws out of the parse.
std::vector<nlohmann::json> ServicesTest::Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(analyticsFile);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("name") == name) found.push_back(event);
    }
    return found;
}

bool ServicesTest::Logged(const std::string& text) const {
    for (const engine::LogEntry& e : const_cast<ServicesTest*>(this)->h.log().Entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace monetization_test
