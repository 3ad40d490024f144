#pragma once
// The application controller's shared entry points that the game scene needs: the launch
// request and the count of level loads.
#include "puzzle/LoadGameDetails.h"

namespace Korvo::Strakka::MyGame {

// The phase the app is in: the menu is Ready, a level being played is Playing.
enum class GameState { Idle = 0, Ready = 1, Playing = 2 };

class GameManager {
  public:
    GameManager() = delete;

    // The app's phase, for this run (Idle at start).
    static MyGame::GameState GameState();
    static void SetGameState(MyGame::GameState state);
    // Whether the connection watch last saw the device online, and whether a no-internet popup
    // has been asked for and not answered with its reconnect button. Not stored.
    static bool IsConnected();
    static void SetIsConnected(bool value);
    static bool IsReconnect();
    static void SetIsReconnect(bool value);
    // Starts the in-app review flow when the app controller has one; otherwise nothing.
    static void RateAndReview();

    // The launch request for the game scene: filled by the menu (or the command line), read by
    // the level manager when the scene starts. Lives for the whole run.
    static ::LoadGameDetails& LoadGameDetails();
    static void SetLoadGameDetails(const ::LoadGameDetails& details);

    // Level loads ever, kept under "TotalGameCount" (default 0).
    static int TotalGameCount();
    static void SetTotalGameCount(int value);

    // Stores the request and switches to the game scene "Main" at the end of the frame. The
    // other two arguments are kept for the callers' sake and not used.
    static void LoadGame(const ::LoadGameDetails& loadGameDetails, bool showLoading = false,
                         float loadingScreenSpeed = 1.f);
};

}  // namespace Korvo::Strakka::MyGame
