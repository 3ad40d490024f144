#pragma once
// The registry of popup templates, surviving scene loads. Reading one of its popup properties
// opens a new clone of that popup under the scene's "Canvas" and returns it: two reads, two
// popups. Null when the popup could not be opened (no template).
#include <functional>
#include <string>

#include "engine/core/Prefab.h"
#include "framework/MonoSingleton.h"
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/PopupOpener.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SceneTransition.h"
#include "screens/SettingPopup.h"
#include "screens/ShopPopup.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"

namespace Korvo::Strakka {

class SharedUIManager final : public Korvo::MonoSingleton<SharedUIManager> {
  public:
    // The opener on the instance's object.
    static Korvo::PopupOpener* Popup();
    // The scene fade on the instance's object (none without an instance); its colour follows
    // the selected theme's loading colour.
    static Korvo::SceneTransition* Scene();

    static Strakka::ShopPopup* ShopPopup();
    static Strakka::StorePopup* StorePopup();
    static Strakka::SettingPopup* SettingPopup();
    static Strakka::SpecialLevelPopup* SpecialLevelPopup();
    static Strakka::SpecialCompletedPopup* SpecialCompletedPopup();
    static Strakka::QuitChallengePopup* QuitChallengePopup();
    static Strakka::NoInternetPopup* NoInternetPopup();
    static Korvo::Popup* DailyRewardPopup();

    // Fades to the scene `name` through Scene().
    static void ChangeScene(const std::string& name);

    // The game's own popup templates (assigned when the manager is created without any).
    void AssignDefaultTemplates();
    // What assigns them: the game sets it at start-up (kept per engine run).
    static std::function<void(SharedUIManager&)>& DefaultTemplates();

    engine::Prefab _shopPopup;
    engine::Prefab _storePopup;
    engine::Prefab _settingPopup;
    engine::Prefab _specialLevelPopup;
    engine::Prefab _specialCompletedPopup;
    engine::Prefab _quitChallengePopup;
    engine::Prefab _noInternetPopup;
    engine::Prefab _dailyRewardPopup;

  protected:
    void Awake() override;
    void Update() override;

  private:
    template <class T>
    static T* Open(engine::Prefab SharedUIManager::*popup);
};

}  // namespace Korvo::Strakka
