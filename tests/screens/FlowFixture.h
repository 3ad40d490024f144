#pragma once
// The game as the binary builds it, from the splash on, on the headless engine: every scene
// registered with the simulated ad network, a scripted remote configuration and the permission
// dialog answered; preferences and analytics in the test's own folder; time from the frames and
// the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "monetization/GameServices.h"
#include "screens/LevelTileUI.h"
#include "sdk/AdNetworkSettings.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tests/monetization/ServicesFixture.h"
#include "tests/support/TestHarness.h"

namespace screens_test {

class FlowTest : public ::testing::Test {
  protected:
    FlowTest();
    ~FlowTest() override;

    // Registers the scenes with the services (change `adSettings`, `remote` or `askConsent`
    // first), loads `scene` and runs its first frame.
    void Start(const std::string& scene);
    // The name of the scene the engine shows now.
    std::string SceneName();
    // The live, active object of that name, or null.
    engine::GameObject* Active(const std::string& name) const;
    // Presses and releases the primary pointer on the centre of the named UI object.
    void TapObject(const std::string& name);
    void TapTile(const LevelTileUI* tile);
    // The level list's tiles, shown (the menu must be loaded).
    std::vector<LevelTileUI*> ShowLevelList();
    // The tile of that series and number, or null.
    static LevelTileUI* Tile(const std::vector<LevelTileUI*>& tiles, const std::string& series,
                             int no);
    // How often the named sound has played in this test.
    static int Plays(const std::string& clip);
    // Stamps the daily reward as granted now, so that menu starts open no reward popup.
    void RewardedToday();
    std::vector<nlohmann::json> Events(const std::string& name);
    bool Logged(const std::string& text);

    testing_support::TestHarness h{450, 800};
    sdk::AdNetworkSettings adSettings;
    bool askConsent = false;
    std::shared_ptr<monetization_test::ScriptedRemoteConfig> remote;
    Korvo::Strakka::GameServices services;
    std::shared_ptr<sdk::SimulatedAdNetwork> ads;
};

}  // namespace screens_test
