#pragma once
// What the level screens ask of the popups: the quit-level popup, the special-level offer, the
// special-completed popup, the store, shop and settings popups. By default the shared UI manager
// answers; a test installs its own answers in the table to see what was asked. Kept per engine
// run. Also the level screens' way on to the next level, over the level manager they were handed.
#include <functional>
#include <string>

namespace Korvo::Strakka {

namespace Game {
class LevelManager;
}

class ScreenHooks final {
  public:
    struct Table {
        std::function<void()> openQuitLevel;
        // The offer decides between the special level and the next normal level.
        std::function<void()> openSpecialLevelOffer;
        // `next` loads the next normal level; the popup closes itself afterwards.
        std::function<void(std::function<void()> next)> openSpecialCompleted;
        std::function<void()> openStore;
        std::function<void()> openShop;
        std::function<void()> openSettings;
    };

    ScreenHooks() = delete;

    // This run's table, to install answers into.
    static Table& Current();

    static void OpenQuitLevel();
    // Without a popup to open, goes on to the next normal level on `manager`.
    static void OpenSpecialLevelOffer(Game::LevelManager* manager);
    static void OpenSpecialCompleted(std::function<void()> next);
    static void OpenStore();
    static void OpenShop();
    static void OpenSettings();
    // The next normal level on `manager`: the one after the highest completed; once every normal
    // level is solved, the next level of the endless series. Nothing without a manager.
    static void LoadNextNormalLevel(Game::LevelManager* manager);
    // What the level-complete panel's button goes on to: the next endless level after an
    // endless one, the menu's calendar after a daily puzzle, else the next normal level.
    static void LoadNextLevel(Game::LevelManager* manager);
    // The series' ids, as the loaded series name themselves.
    static std::string NormalId();
    static std::string SpecialId();
};

}  // namespace Korvo::Strakka
