#pragma once
// What the level screens ask of the popups and of the audio manager: the quit-level popup, the
// special-level offer, the special-completed popup, the store, shop and settings popups, and
// the sounds and music by name. By default the shared UI manager and the audio manager answer;
// a test installs its own answers in the table to see what was asked. Kept per engine run.
#include <functional>
#include <string>
#include <string_view>

namespace Korvo::Strakka {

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
        std::function<void(std::string_view)> playSound;
        std::function<void(std::string_view)> playLoopSound;
        std::function<void()> stopMusic;
    };

    ScreenHooks() = delete;

    // This run's table, to install answers into.
    static Table& Current();

    static void OpenQuitLevel();
    static void OpenSpecialLevelOffer();
    static void OpenSpecialCompleted(std::function<void()> next);
    static void OpenStore();
    static void OpenShop();
    static void OpenSettings();
    static void PlaySound(std::string_view name);
    static void PlayLoopSound(std::string_view name);
    static void StopMusic();
    // The next normal level: the one after the highest completed; once every normal level is
    // solved, the next level of the endless series.
    static void LoadNextNormalLevel();
    // What the level-complete panel's button goes on to: the next endless level after an
    // endless one, the menu's calendar after a daily puzzle, else the next normal level.
    static void LoadNextLevel();
    // The series' ids, as the loaded series name themselves.
    static std::string NormalId();
    static std::string SpecialId();
};

}  // namespace Korvo::Strakka
