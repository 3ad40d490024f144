#include "progress/GameManager.h"

#include <charconv>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "monetization/AppRating.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/GeneratedLevels.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka::MyGame {
namespace {

// The controller's shared state lives for one run of the app and is never stored.
struct Shared {
    MyGame::GameState gameState = MyGame::GameState::Idle;
    bool isConnected = false;
    bool isReconnect = false;
    bool openCalendar = false;
    std::vector<engine::Ref<LevelTileUI>> tiles;
    engine::Ref<GameManager> instance;
    GameManager::ScreenRequests screens;
};

Shared& SharedState() {
    return engine::Engine::Current().services().Get<Shared>();
}

// Whether the screens answer a request; logs that it is dropped when they do not.
bool Answered(bool filled, const char* what) {
    if (!filled) {
        engine::Log::Error(std::string("GameManager: no screen answers the request for ") + what +
                           "; it is dropped");
    }
    return filled;
}

// The launch request of this engine's run.
struct LaunchRequest {
    ::LoadGameDetails details;
};

}  // namespace

GameManager::ScreenRequests& GameManager::Screens() {
    return SharedState().screens;
}

::LoadGameDetails& GameManager::LoadGameDetails() {
    return engine::Engine::Current().services().Get<LaunchRequest>().details;
}

void GameManager::SetLoadGameDetails(const ::LoadGameDetails& details) {
    LoadGameDetails() = details;
}

MyGame::GameState GameManager::GameState() {
    return SharedState().gameState;
}
void GameManager::SetGameState(MyGame::GameState state) {
    SharedState().gameState = state;
}
bool GameManager::IsConnected() {
    return SharedState().isConnected;
}
void GameManager::SetIsConnected(bool value) {
    SharedState().isConnected = value;
}
bool GameManager::IsReconnect() {
    return SharedState().isReconnect;
}
void GameManager::SetIsReconnect(bool value) {
    SharedState().isReconnect = value;
}
bool GameManager::OpenCalendar() {
    return SharedState().openCalendar;
}
void GameManager::SetOpenCalendar(bool value) {
    SharedState().openCalendar = value;
}
std::vector<engine::Ref<LevelTileUI>>& GameManager::Tiles() {
    return SharedState().tiles;
}

int GameManager::TotalGameCount() {
    return PrefManager::GetCount(PrefKeys::TotalGameCount, 0);
}

void GameManager::SetTotalGameCount(int value) {
    PrefManager::SetInt(PrefKeys::TotalGameCount, value);
}

bool GameManager::FirstOpen() {
    return PrefManager::HasKey(PrefKeys::FirstOpen);
}

engine::DateTime GameManager::LastRewardTime() {
    const std::string text =
        PrefManager::GetString(PrefKeys::LastRewardTime, PrefKeys::LastRewardTimeDefault);
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    if (ec != std::errc{} || ptr != end || ticks < 0) {
        // A damaged stamp must not cost the player the reward forever: read it as "never".
        engine::Log::Warning("Preference \"" + std::string(PrefKeys::LastRewardTime) +
                             "\": " + engine::Log::Excerpt(text) +
                             " is not a tick count; the daily reward counts as never granted");
        return engine::DateTime{};
    }
    return engine::DateTime(ticks);
}

void GameManager::SetLastRewardTime(engine::DateTime time) {
    PrefManager::SetString(PrefKeys::LastRewardTime, std::to_string(time.Ticks()));
}

bool GameManager::HasPendingDailyReward() {
    const std::int64_t elapsed = engine::DateTime::Now().Ticks() - LastRewardTime().Ticks();
    // Whole days, truncated toward zero: a stamp in the future (clock set back) gives none.
    return elapsed / engine::DateTime::TicksPerDay > 0;
}

bool GameManager::ReconnectReady() {
    return !IsConnected() && !IsReconnect() && GameState() == MyGame::GameState::Ready;
}

void GameManager::LoadGame(const ::LoadGameDetails& loadGameDetails, bool, float) {
    SetLoadGameDetails(loadGameDetails);
    const ScreenRequests& screens = SharedState().screens;
    if (Answered(bool(screens.fadeTo), "the game scene")) screens.fadeTo("Main");
}

bool GameManager::GetReward() {
    if (!HasPendingDailyReward()) return false;
    const ScreenRequests& screens = SharedState().screens;
    if (Answered(bool(screens.openDailyReward), "the daily reward popup")) {
        screens.openDailyReward();
    }
    // The hints and the stamp are one write: a kill between them would pay the reward again.
    PrefManager::Transaction reward;
    ResourceManager::SetHints(ResourceManager::Hints() + kDailyRewardHints);
    SetLastRewardTime(engine::DateTime::Now());
    reward.Commit();
    return true;
}

void GameManager::RateAndReview() {
    GameManager* instance = SharedState().instance.get();
    if (instance == nullptr) return;
    if (Korvo::AppRating* rating = instance->_rating.get()) rating->RateAndReview();
}

void GameManager::SetRating(Korvo::AppRating* rating) {
    _rating = rating;
}

void GameManager::SetRemoteConfig(Korvo::MyRemoteConfig* remote) {
    remote_ = remote;
}

bool GameManager::CheckInternetEnabled() {
    GameManager* self = SharedState().instance.get();
    Korvo::MyRemoteConfig* remote = self ? self->remote_.get() : nullptr;
    return remote == nullptr || remote->checkInternet;
}

void GameManager::Awake() {
    MonoSingleton::Awake();
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
    SharedState().instance = this;
}

void GameManager::Start() {
    MonoSingleton::Start();
    if (!networkSource_) networkSource_ = [] { return engine::NetworkProbe::Current(); };
}

engine::NetworkState GameManager::ReadNetwork() {
    if (engine::NetworkProbe::Override()) return networkSource_();
    const double now = engine::Time::realtimeSinceStartup();
    if (!probeReady_ || now >= nextProbe_) {
        lastNetwork_ = networkSource_();
        nextProbe_ = now + kProbeInterval;
        probeReady_ = true;
    }
    return lastNetwork_;
}

void GameManager::CheckInternetConnection() {
    // With the remote check switched off nothing is watched, and the menu never asks for the
    // no-internet popup (see Update).
    if (!CheckInternetEnabled() || !networkSource_) return;
    const engine::NetworkState state = ReadNetwork();
    if (!state.online) {
        SetIsConnected(false);
        // Written once when it changes, not on every offline frame.
        if (ResourceManager::EnableAds()) ResourceManager::SetEnableAds(false);
        return;
    }
    SetIsConnected(true);
}

void GameManager::Update() {
    // The levels made on the device get their slice of the frame where there are no threads.
    GeneratedLevels::Current().Pump();
    CheckInternetConnection();
    if (CheckInternetEnabled() && ReconnectReady()) {
        SetIsReconnect(true);
        const ScreenRequests& screens = SharedState().screens;
        if (Answered(bool(screens.openNoInternet), "the no-internet popup")) {
            screens.openNoInternet();
        }
    }
}

}  // namespace Korvo::Strakka::MyGame
