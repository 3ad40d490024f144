#pragma once
// The game scene "Main" on the headless engine with the outside services a test picks: the real
// simulated ad network, permission dialog, review card and share card, and for the remote
// configuration either a scripted one (answers on the next frame) or the real libcurl one.
// Preferences, analytics and shares live in the test's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "monetization/GameServices.h"
#include "sdk/AdNetworkSettings.h"
#include "sdk/CardReview.h"
#include "sdk/CardShareSheet.h"
#include "sdk/DialogPermissions.h"
#include "sdk/LocalMessaging.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tests/support/TestHarness.h"

namespace monetization_test {

// A remote configuration that answers from a fixed set of values on the next frame.
class ScriptedRemoteConfig final : public sdk::IRemoteConfigService {
  public:
    explicit ScriptedRemoteConfig(engine::MainThreadDispatcher& mainThread)
        : mainThread_(mainThread) {}

    std::map<std::string, double> numbers;
    std::map<std::string, bool> flags;
    sdk::DependencyStatus dependencies = sdk::DependencyStatus::Available;
    sdk::FetchStatus outcome = sdk::FetchStatus::Success;
    int fetches = 0;

    void CheckAndFixDependenciesAsync(std::function<void(sdk::DependencyStatus)> done) override {
        mainThread_.Post([this, done] { done(dependencies); });
    }
    void SetDefaultsAsync(std::vector<std::pair<std::string, double>>,
                          std::function<void()> done) override {
        mainThread_.Post(done);
    }
    void SetRules(std::vector<sdk::RemoteKeyRule>) override {}
    void FetchAsync(double, std::function<void(sdk::TaskOutcome)> done) override {
        ++fetches;
        mainThread_.Post([this, done] {
            status_ = outcome;
            done(outcome == sdk::FetchStatus::Success ? sdk::TaskOutcome::Completed
                                                      : sdk::TaskOutcome::Faulted);
        });
    }
    sdk::FetchStatus LastFetchStatus() const override { return status_; }
    std::string FetchTime() const override { return "2026-01-01T12:00:00"; }
    void ActivateAsync(std::function<void(bool)> done) override {
        mainThread_.Post([done] { done(true); });
    }
    double GetDouble(const std::string& key) const override {
        auto it = numbers.find(key);
        return it == numbers.end() ? 0.0 : it->second;
    }
    bool GetBool(const std::string& key) const override {
        auto it = flags.find(key);
        return it != flags.end() && it->second;
    }

  private:
    engine::MainThreadDispatcher& mainThread_;
    sdk::FetchStatus status_ = sdk::FetchStatus::Pending;
};

class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest();
    ~ServicesTest() override;

    // The services every scene test gets; change `adSettings`, `permissionMode` or the scripted
    // remote values before EnterMain. The consent question is answered unless `askConsent`.
    void EnterMain(int level = 1);
    // Steps frames until `done` holds, at most `maxFrames`; work on other threads (a fetch) gets
    // a wall-clock bound of `seconds` as well. False when it never held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000, double seconds = 10.0);

    // The live, active object of that name, or null.
    engine::GameObject* Active(const std::string& name) const;
    // Presses and releases the primary pointer on the centre of the named UI object.
    void TapObject(const std::string& name);
    std::string TextOf(const std::string& path) const;

    std::vector<nlohmann::json> Events(const std::string& name) const;
    bool Logged(const std::string& text) const;

    testing_support::TestHarness h{450, 800};
    sdk::AdNetworkSettings adSettings;
    sdk::DialogPermissions::Mode permissionMode = sdk::DialogPermissions::Mode::Granted;
    bool askConsent = false;
    std::shared_ptr<ScriptedRemoteConfig> remote;
    std::shared_ptr<sdk::LocalMessaging> messaging;
    std::shared_ptr<sdk::IScreenCapture> capture;  // none unless a test sets one
    // Built by EnterMain.
    Korvo::Strakka::GameServices services;
    std::shared_ptr<sdk::SimulatedAdNetwork> ads;
    std::shared_ptr<sdk::DialogPermissions> permissions;
    std::shared_ptr<sdk::CardReview> review;
    std::shared_ptr<sdk::CardShareSheet> share;
    std::filesystem::path analyticsFile;
};

}  // namespace monetization_test
