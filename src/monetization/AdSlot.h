#pragma once
// One ad format on the mediation network, the format a value: its ad unit, its subscription to
// the format's notifications, loading with a growing delay after failures, the one stored
// completion, the capping writes on show and close, the analytics events and the view count.
// What differs between the formats is a row of a table keyed by the format (AdSlot.cpp); the
// four format components each own a slot and add only what is theirs (the banner's strip, the
// app-open ad's SDK start and focus handling).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/IAdNetwork.h"

class AdsManager;
namespace Korvo {
class FirebaseManager;
}

namespace Korvo::Applovin {

class AdSlot final {
  public:
    // What a player who closed a rewarded ad before its end is told.
    static constexpr const char* kWatchToTheEnd = "watch to the end to get the reward";

    // `host` runs the slot's delayed loads; the slot lives inside it.
    AdSlot(sdk::AdFormat format, engine::Component& host) : format_(format), host_(host) {}
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    sdk::AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    void SetAdUnitId(std::string id) { adUnitId_ = std::move(id); }
    const std::shared_ptr<sdk::IAdNetwork>& network() const { return network_; }
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) { network_ = std::move(network); }
    // The ads manager that built the slot: its capping period ends on a show and starts again on
    // the close, and its analytics hear of attempts, views and shown ads. None: neither happens.
    ::AdsManager* ads() const { return ads_.get(); }
    void SetAds(::AdsManager* ads);
    // Failed loads in a row.
    int retryAttempt() const { return retryAttempt_; }
    // The type of the last request that showed an ad.
    const std::string& type() const { return type_; }

    // Subscribes to (or leaves) the notifications this format handles; repeated calls with the
    // same value do nothing, so teardown may always call Subscribe(false).
    void Subscribe(bool on);
    void Load();
    bool IsReady() const;
    // Shows an ad for `type` when one is ready: `completed` becomes the only completion, the
    // capping period ends and the attempt is reported. With none ready the format's own rule
    // applies: an interstitial completes at once with false, a rewarded request is dropped, an
    // app-open request loads one.
    void Show(const std::string& type, std::function<void(bool)> completed);

    // The delay before the next load after `attempt` failures in a row: 2, 4, 8 ... 64 seconds.
    static float RetryDelay(int attempt);

    // What one format does differently from the others: one row of the table in AdSlot.cpp.
    struct Rules;

  private:
    const Rules& rules() const;

    void OnLoaded(const std::string& id, const sdk::AdInfo& info);
    void OnLoadFailed(const std::string& id, const sdk::AdError& error);
    void OnDisplayed(const std::string& id, const sdk::AdInfo& info);
    void OnDisplayFailed(const std::string& id, const sdk::AdError& error, const sdk::AdInfo& info);
    void OnClicked(const std::string& id, const sdk::AdInfo& info);
    void OnHidden(const std::string& id, const sdk::AdInfo& info);
    void OnRevenuePaid(const std::string& id, const sdk::AdInfo& info);
    void OnExpanded(const std::string& id, const sdk::AdInfo& info);
    void OnCollapsed(const std::string& id, const sdk::AdInfo& info);
    void OnRewardReceived(const std::string& id, const sdk::AdReward& reward,
                          const sdk::AdInfo& info);
    // Whether a notification is for this slot's ad unit.
    bool Mine(const std::string& id) const;
    // Runs the stored completion once with `result` (and forgets it).
    void Complete(bool result);
    // The ad did what it is for (an interstitial closed, a reward earned): the completion runs
    // with true and the view is counted.
    void Finish();
    void SetCapping(bool on) const;
    Korvo::FirebaseManager* analytics() const;
    engine::Routine LoadAfter(float seconds);

    sdk::AdFormat format_;
    engine::Component& host_;
    std::string adUnitId_;
    std::shared_ptr<sdk::IAdNetwork> network_;
    engine::Ref<::AdsManager> ads_;
    int retryAttempt_ = 0;
    std::string type_;
    std::function<void(bool)> completed_;
    bool subscribed_ = false;
};

}  // namespace Korvo::Applovin

namespace Korvo::Applovin {

// The part the four format components share: a slot of format `F` on a component of `Base`,
// its ad unit and network, and the slot's teardown.
template <class Base, sdk::AdFormat F>
class AdSlotComponent : public Base {
  public:
    const std::string& adUnitId() const { return slot_.adUnitId(); }
    void SetAdUnitId(std::string id) { slot_.SetAdUnitId(std::move(id)); }
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) {
        slot_.SetNetwork(std::move(network));
    }
    void SetAds(::AdsManager* ads) { slot_.SetAds(ads); }

  protected:
    void OnDestroy() override { slot_.Subscribe(false); }

    AdSlot slot_{F, *this};
};

}  // namespace Korvo::Applovin
