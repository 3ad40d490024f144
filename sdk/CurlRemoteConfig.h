#pragma once
// The remote configuration stand-in: fetches one JSON object with libcurl on a worker thread from
// an http(s):// or file:// address, with a connect and a total timeout (in the browser build,
// with the browser's fetch on the main thread: sdk/RemoteDownload.h), and hands the outcome
// back through the main-thread dispatcher. The document must be a JSON object whose keys keep the
// rules the game set; anything else is a failed fetch, traced with the address and the key, and
// the active values stay as they were. Destroying the service abandons a fetch in flight at once:
// the worker is told to stop, is never waited for, and its answer is dropped.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/MainThreadDispatcher.h"
#include "sdk/IRemoteConfigService.h"

namespace sdk {

struct RemoteConfigSettings {
    std::string url;
    double connectTimeout = 5.0;  // seconds
    double totalTimeout = 10.0;   // seconds
    DependencyStatus dependencies = DependencyStatus::Available;
};

class CurlRemoteConfig final : public IRemoteConfigService {
  public:
    // The largest document accepted.
    static constexpr long kMaxBytes = 256 * 1024;

    CurlRemoteConfig(engine::MainThreadDispatcher& mainThread, RemoteConfigSettings settings);
    ~CurlRemoteConfig() override;
    CurlRemoteConfig(const CurlRemoteConfig&) = delete;
    CurlRemoteConfig& operator=(const CurlRemoteConfig&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetDefaultsAsync(std::vector<std::pair<std::string, double>> defaults,
                          std::function<void()> done) override;
    void SetRules(std::vector<RemoteKeyRule> rules) override { rules_ = std::move(rules); }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) override;
    FetchStatus LastFetchStatus() const override { return status_; }
    std::string FetchTime() const override { return fetchTime_; }
    void ActivateAsync(std::function<void(bool)> done) override;
    double GetDouble(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;

    const RemoteConfigSettings& settings() const { return settings_; }

    // The file:// address of a local file, its path percent-encoded: a space, '#', '?' or '%' in
    // a folder name would otherwise end the path or be read as an escape.
    static std::string FileUrl(const std::filesystem::path& file);

    // The checks applied to a fetched body: empty when it is acceptable, else what is wrong.
    static std::string Check(const std::string& body, const std::vector<RemoteKeyRule>& rules,
                             nlohmann::json& document);

  private:
    struct Shared;  // what the worker and the main thread share

    void Post(std::function<void()> work);

    engine::MainThreadDispatcher& mainThread_;
    RemoteConfigSettings settings_;
    std::shared_ptr<Shared> shared_;
    std::vector<RemoteKeyRule> rules_;
    FetchStatus status_ = FetchStatus::Success;  // nothing fetched yet has failed
    std::string fetchTime_;
    double fetchedAt_ = -1.0;
    nlohmann::json fetched_;
    bool hasFetched_ = false;
    nlohmann::json active_ = nlohmann::json::object();
    std::map<std::string, double> defaults_;
};

}  // namespace sdk
