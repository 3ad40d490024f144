#pragma once
// The remote configuration service the game talks to: a dependency check, defaults, one fetch of
// the server's values, activation, and typed reads. Every continuation runs on the main thread.
// A key the active values lack reads as the empty value of its type (0, false).
#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
// The status named by `name` ("Available", "UnavailableOther", ...); false when unknown.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& status);

enum class FetchStatus { Success, Failure, Pending };
// How an asynchronous operation ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

// What the game reads under one key. A fetched document that breaks a rule is refused whole.
struct RemoteKeyRule {
    enum class Kind { Number, Bool };
    std::string key;
    Kind kind = Kind::Number;
    double min = 0.0, max = 0.0;  // numbers: finite and inside min..max
};

class IRemoteConfigService {
  public:
    virtual ~IRemoteConfigService() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // The values the game reads before any fetch has been activated (the game gives none).
    virtual void SetDefaultsAsync(std::vector<std::pair<std::string, double>> defaults,
                                  std::function<void()> done) = 0;
    virtual void SetRules(std::vector<RemoteKeyRule> rules) = 0;
    // Asks the server; values fetched within `cacheExpirationSeconds` are reused instead.
    virtual void FetchAsync(double cacheExpirationSeconds,
                            std::function<void(TaskOutcome)> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // When the last successful fetch finished (ISO 8601, UTC); empty before one.
    virtual std::string FetchTime() const = 0;
    // Makes the fetched values the active ones; `done` tells whether anything changed.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
};

}  // namespace sdk
