#pragma once
// The popups the application controller and the menu ask for.
namespace Korvo::Strakka {

class PopupRequests final {
  public:
    PopupRequests() = delete;
    static void OpenDailyReward();
    static void OpenNoInternet();
    static void OpenSettings();
    static void OpenShop();
    static void OpenStore();
};

}  // namespace Korvo::Strakka
