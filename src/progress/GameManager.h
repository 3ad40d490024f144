#pragma once
// The application controller: survives every scene load and carries the launch request from the
// menu into the game scene, knows which phase the app is in, grants the daily reward of two
// hints, watches the connection (asking for the no-internet popup in the menu) and forwards the
// review request of the settings.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/platform/NetworkProbe.h"
#include "framework/MonoSingleton.h"
#include "progress/LoadGameDetails.h"

class LevelTileUI;

namespace Korvo {
class AppRating;
class MyRemoteConfig;
}  // namespace Korvo

namespace engine {
class Scene;
}

namespace Korvo::Strakka::MyGame {

enum class GameState { Idle = 0, Ready = 1, Playing = 2 };

class GameManager final : public Korvo::MonoSingleton<GameManager> {
  public:
    // Hints granted by one daily reward.
    static constexpr int kDailyRewardHints = 2;

    // The launch request for the game scene: filled by the menu (or the command line), read by
    // the level manager when the scene starts. Lives for the whole run.
    static ::LoadGameDetails& LoadGameDetails();
    static void SetLoadGameDetails(const ::LoadGameDetails& details);

    // Idle on the splash, Ready while the menu runs, Playing while the game scene runs.
    static MyGame::GameState GameState();
    static void SetGameState(MyGame::GameState state);
    // Online over Wi-Fi, mobile data or a wired link, as last seen by the connection watch.
    static bool IsConnected();
    static void SetIsConnected(bool value);
    // A no-internet popup was asked for and not answered with its reconnect button.
    static bool IsReconnect();
    static void SetIsReconnect(bool value);
    // The menu's level list, in creation order (weak: the tiles die with the menu scene).
    static std::vector<engine::Ref<LevelTileUI>>& Tiles();

    // Set when a daily puzzle is left for the menu: the menu opens its calendar once.
    static bool OpenCalendar();
    static void SetOpenCalendar(bool value);

    // Level loads ever, kept under "TotalGameCount" (default 0).
    static int TotalGameCount();
    static void SetTotalGameCount(int value);
    // True once the menu has started at least once on this install ("FirstOpen" is present).
    static bool FirstOpen();
    // When the last daily reward was granted, in local time; never (0001-01-01) when the stored
    // value is absent or not a number (the latter with a warning naming the key).
    static engine::DateTime LastRewardTime();
    static void SetLastRewardTime(engine::DateTime time);
    // At least one whole day has passed since the last reward (local time).
    static bool HasPendingDailyReward();
    static bool ReconnectReady();

    // What the controller asks of the screens above it: a fade to a scene, and the daily
    // reward's and the lost connection's popups. The game fills these in at start-up; a request
    // made before that is dropped with an error in the log.
    struct ScreenRequests {
        std::function<void(const std::string& scene)> fadeTo;
        std::function<void()> openDailyReward;
        std::function<void()> openNoInternet;
    };
    // This run's requests, to fill in.
    static ScreenRequests& Screens();

    // Stores the request and fades to the game scene "Main". The other two arguments are kept
    // for the callers' sake and not used.
    static void LoadGame(const ::LoadGameDetails& loadGameDetails, bool showLoading = false,
                         float loadingScreenSpeed = 1.f);
    // The daily reward: opens its popup, adds two hints and stamps the time. False when the last
    // one is less than a day old (or in the future).
    static bool GetReward();
    // Starts the review flow of the instance's rating component, if there is an instance.
    static void RateAndReview();

    // The connection watch, run every frame.
    virtual void CheckInternetConnection();

    // Scene wiring: the review flow this controller forwards to.
    void SetRating(Korvo::AppRating* rating);
    // Scene wiring: the remote configuration whose internet-check switch is read.
    void SetRemoteConfig(Korvo::MyRemoteConfig* remote);
    // Where the connection state is read (the machine's interfaces by default).
    void SetNetworkSource(std::function<engine::NetworkState()> source) {
        networkSource_ = std::move(source);
    }
    // Where the remote internet-check switch is read (true when no remote configuration exists).
    static bool CheckInternetEnabled();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::NetworkState ReadNetwork();
    // The remote configuration handed over by the scene's services; null once that scene is
    // gone and until the next one hands over its own.
    engine::Ref<Korvo::MyRemoteConfig> remote_;

    engine::Ref<Korvo::AppRating> _rating;
    std::function<engine::NetworkState()> networkSource_;
    // The machine's interfaces are read at most every kProbeInterval seconds (real time): a read
    // walks /sys, too slow for every frame. An override set on the command line is read at once.
    static constexpr double kProbeInterval = 1.0;
    double nextProbe_ = -1.0;
    engine::NetworkState lastNetwork_;
    bool probeReady_ = false;
};

}  // namespace Korvo::Strakka::MyGame
