/*
 * Fetches one JSON object of remote values, checks it against the game's rules and serves numbers
 * and booleans from it, with defaults behind them. A document passes through two stages:
 * FetchAsync leaves it in fetched_, and GetDouble and GetBool see it only once ActivateAsync has
 * copied it into active_. Completion callbacks are queued on the main-thread dispatcher, not run
 * inside the call that takes them. Downloads and queued tasks hold the Shared block, which can
 * outlive the service and tells a late answer that it must be dropped.
 */
#include "sdk/CurlRemoteConfig.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "sdk/RemoteDownload.h"

namespace sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Tries each value from 0 up to UnavailableOther, so that enumerator must stay the last one for
// the others to be found. The match is exact and case-sensitive; on failure `status` keeps what it
// held.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& status) {
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        const auto s = static_cast<DependencyStatus>(i);
        if (name == DependencyStatusName(s)) {
            status = s;
            return true;
        }
    }
    return false;
}

struct CurlRemoteConfig::Shared {
    // Guards mainThread: a download's callback holds it while posting, and the destructor takes it
    // to clear the pointer.
    std::mutex mutex;
    engine::MainThreadDispatcher* mainThread = nullptr;  // null once the service is gone
    // Atomic because the download reads it without taking the mutex.
    std::atomic<bool> abandoned{false};
    bool alive = true;  // main thread only
};

namespace {

// A number as people write it: 86400, 0.5.
std::string Number(double v) {
    // The bound keeps the cast well within long long. 86400.0 gives "86400", where the JSON form
    // would be "86400.0"; 0.5 fails the floor test and is dumped as "0.5".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    return nlohmann::json(v).dump();
}

// A steady clock, so changing the system time neither expires nor prolongs the cache. Only
// differences between two readings mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string CurlRemoteConfig::FileUrl(const std::filesystem::path& file) {
    // Only the unreserved characters and the separators stand for themselves (RFC 3986).
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : std::filesystem::absolute(file).string()) {
        // Plain char may be signed, and a negative value shifted right would index before kHex. As
        // an unsigned byte, a space (0x20) becomes "%20" and 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

CurlRemoteConfig::CurlRemoteConfig(engine::MainThreadDispatcher& mainThread,
                                   RemoteConfigSettings settings)
    : mainThread_(mainThread), settings_(std::move(settings)), shared_(std::make_shared<Shared>()) {
    shared_->mainThread = &mainThread_;
}

CurlRemoteConfig::~CurlRemoteConfig() {
    // Waits for a download callback that is in the middle of posting. One that takes the lock
    // later finds a null mainThread and returns; a task already queued finds `alive` false.
    std::lock_guard lock(shared_->mutex);
    shared_->abandoned = true;
    shared_->mainThread = nullptr;
    shared_->alive = false;
}

// Work may capture `this`: the liveness test runs first, through the task's own reference to
// Shared, so work still queued when the service is destroyed is skipped.
void CurlRemoteConfig::Post(std::function<void()> work) {
    mainThread_.Post([shared = shared_, work = std::move(work)] {
        if (shared->alive) work();
    });
}

void CurlRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = settings_.dependencies;
    Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void CurlRemoteConfig::SetDefaultsAsync(std::vector<std::pair<std::string, double>> defaults,
                                        std::function<void()> done) {
    // The new set replaces the old one whole, and the last of two equal keys wins. The getters see
    // it at once, before `done` runs.
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_[key] = value;
    Post([done = std::move(done)] {
        if (done) done();
    });
}

std::string CurlRemoteConfig::Check(const std::string& body,
                                    const std::vector<RemoteKeyRule>& rules,
                                    nlohmann::json& document) {
    // With exceptions off, bad input yields a discarded value and no reason. The second parse
    // below runs only then, to obtain the error's position or kind.
    document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded()) {
        // Find where the parser stopped, for the trace.
        try {
            const nlohmann::json again = nlohmann::json::parse(body);
            (void)again;
        } catch (const nlohmann::json::parse_error& e) {
            return "not valid JSON (byte " + std::to_string(e.byte) + ")";
        } catch (const nlohmann::json::out_of_range&) {
            return "not valid JSON (a number too large for a double)";
        } catch (const std::exception& e) {
            return std::string("not valid JSON (") + e.what() + ")";
        }
        return "not valid JSON";
    }
    if (!document.is_object())
        return std::string("not a JSON object (it is ") + document.type_name() + ")";
    for (const RemoteKeyRule& rule : rules) {
        auto it = document.find(rule.key);
        if (it == document.end()) continue;  // a missing key reads as the empty value
        const std::string where = "\"" + rule.key + "\": ";
        if (rule.kind == RemoteKeyRule::Kind::Bool) {
            if (!it->is_boolean()) return where + "expected true or false, found " + it->dump();
            continue;
        }
        if (!it->is_number()) return where + "expected a number, found " + it->dump();
        const double v = it->get<double>();
        // Both bounds are inclusive: with a range of 0 to 86400, 86400 passes and 86401 is
        // reported as outside "0..86400". The first broken rule ends the check.
        if (!std::isfinite(v) || v < rule.min || v > rule.max) {
            return where + it->dump() + " is outside " + Number(rule.min) + ".." + Number(rule.max);
        }
    }
    return {};
}

void CurlRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                  std::function<void(TaskOutcome)> done) {
    // A negative fetchedAt_ means no fetch has succeeded yet, and an expiration of 0 always
    // downloads. With a success at 100 s and an expiration of 60, a call at 150 s completes from
    // the cache and one at 160 s downloads again. Failures leave fetchedAt_ alone, so they do not
    // renew the cache.
    if (cacheExpirationSeconds > 0.0 && fetchedAt_ >= 0.0 &&
        SteadySeconds() - fetchedAt_ < cacheExpirationSeconds) {
        Post([done = std::move(done)] {
            if (done) done(TaskOutcome::Completed);
        });
        return;
    }
    status_ = FetchStatus::Pending;
    if (settings_.url.empty()) {
        engine::Log::Warning("Remote configuration: no address to fetch from");
        Post([this, done = std::move(done)] {
            status_ = FetchStatus::Failure;
            if (done) done(TaskOutcome::Faulted);
        });
        return;
    }
    // The download owns copies of everything it reads; it is never waited for, so quitting
    // never waits for a stalled server. Its answer may come on a worker thread (or at once, for a
    // file), and reaches the game through the main thread's queue.
    std::shared_ptr<const std::atomic<bool>> abandoned(shared_, &shared_->abandoned);
    // `abandoned` points at the flag but shares ownership of the whole Shared block, so the flag
    // stays valid after the service is gone. The rules are copied too: a later SetRules does not
    // affect a download already started.
    StartDownload(settings_, std::move(abandoned),
                  [shared = shared_, rules = rules_, this, done = std::move(done)](
                      std::string body, std::string error) mutable {
                      nlohmann::json document;
                      // Parsing and checking happen before the lock is taken, on whichever thread
                      // delivers the answer. Check is static and gets the copied rules, so nothing
                      // here touches `this`.
                      if (error.empty()) error = Check(body, rules, document);
                      std::lock_guard lock(shared->mutex);
                      if (shared->mainThread == nullptr) return;  // abandoned: nobody is listening
                      shared->mainThread->Post([shared, this, error, document = std::move(document),
                                                done = std::move(done)]() mutable {
                          // Must come before any use of `this`, which may have been destroyed
                          // while the task waited in the queue.
                          if (!shared->alive) return;
                          if (!error.empty()) {
                              engine::Log::Warning("Remote configuration: " + settings_.url + ": " +
                                                   error + "; the values in use stay as they are");
                              status_ = FetchStatus::Failure;
                              if (done) done(TaskOutcome::Faulted);
                              return;
                          }
                          // Kept apart from active_, so values do not change under the game until
                          // it activates them. A later fetch replaces a document not yet
                          // activated.
                          fetched_ = std::move(document);
                          hasFetched_ = true;
                          status_ = FetchStatus::Success;
                          fetchedAt_ = SteadySeconds();
                          fetchTime_ = engine::DateTime::UtcNow().ToIso8601();
                          if (done) done(TaskOutcome::Completed);
                      });
                  });
}

void CurlRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    bool changed = false;
    if (hasFetched_) {
        // Compared before the copy, or the answer would be false every time. Clearing hasFetched_
        // makes a second call without a new fetch report false.
        changed = fetched_ != active_;
        active_ = fetched_;
        hasFetched_ = false;
    }
    Post([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

// A key that is missing from the active document, or holds another type there, falls through to
// the default and then to 0.
double CurlRemoteConfig::GetDouble(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end() && it->is_number())
        return it->get<double>();
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return 0.0;
}

bool CurlRemoteConfig::GetBool(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end() && it->is_boolean())
        return it->get<bool>();
    // Defaults are stored as doubles, so 0.0 reads as false and any other value, such as 1.0, as
    // true.
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second != 0.0;
    return false;
}

}  // namespace sdk
