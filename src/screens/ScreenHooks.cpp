#include "screens/ScreenHooks.h"

#include <string>

#include "core/Levels.h"
#include "engine/core/Engine.h"
#include "progress/GameManager.h"
#include "progress/GeneratedLevels.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SceneFade.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"

namespace Korvo::Strakka {

ScreenHooks::Table& ScreenHooks::Current() {
    return engine::Engine::Current().services().Get<Table>();
}

void ScreenHooks::OpenQuitLevel() {
    if (auto& f = Current().openQuitLevel) return f();
    SharedUIManager::Open<QuitChallengePopup>();
}

void ScreenHooks::OpenSpecialLevelOffer(Game::LevelManager* manager) {
    if (auto& f = Current().openSpecialLevelOffer) return f();
    // When the offer cannot open, its "skip" is the only way on.
    if (!SharedUIManager::Open<SpecialLevelPopup>()) LoadNextNormalLevel(manager);
}

void ScreenHooks::OpenSpecialCompleted(std::function<void()> next) {
    if (auto& f = Current().openSpecialCompleted) return f(std::move(next));
    if (SpecialCompletedPopup* popup = SharedUIManager::Open<SpecialCompletedPopup>()) {
        // The popup closes itself once its button has run the callback.
        popup->NextLevel = std::move(next);
        return;
    }
    if (next) next();
}

void ScreenHooks::OpenStore() {
    if (auto& f = Current().openStore) return f();
    SharedUIManager::Open<StorePopup>();
}

void ScreenHooks::OpenShop() {
    if (auto& f = Current().openShop) return f();
    SharedUIManager::Open<ShopPopup>();
}

void ScreenHooks::OpenSettings() {
    if (auto& f = Current().openSettings) return f();
    SharedUIManager::Open<SettingPopup>();
}

namespace {
void LoadEndless(Game::LevelManager& manager) {
    const std::string endless(GeneratedLevels::EndlessId);
    const int next = ResourceManager::GetCompletedLevel(endless) + 1;
    MyGame::GameManager::LoadGameDetails().SetLevelId(endless);
    MyGame::GameManager::LoadGameDetails().SetLevel(next);
    manager.LoadLevel(endless, next, "");
}
}  // namespace

void ScreenHooks::LoadNextLevel(Game::LevelManager* manager) {
    if (manager == nullptr) return;
    if (manager->LevelId() == GeneratedLevels::EndlessId) return LoadEndless(*manager);
    if (manager->LevelId() == GeneratedLevels::DailyId) {
        // Back to the menu, where the calendar shows the day marked.
        MyGame::GameManager::SetOpenCalendar(true);
        SceneFade::To("Menu");
        return;
    }
    LoadNextNormalLevel(manager);
}

void ScreenHooks::LoadNextNormalLevel(Game::LevelManager* manager) {
    if (manager == nullptr) return;
    const std::string normal = NormalId();
    // Every normal level solved: the series goes on with the levels made on the device.
    if (const Levels* series = ResourceManager::NormalLevel();
        series && !series->levels().empty() &&
        ResourceManager::NextLevelNo(normal, ResourceManager::GetCompletedLevel(normal)) == 0) {
        return LoadEndless(*manager);
    }
    // The series decides what "the next level" is past its end or over a refused level; the
    // launch request keeps the level actually loaded, for a scene load that returns to it.
    manager->LoadLevel(normal, ResourceManager::GetCompletedLevel(normal) + 1, "");
    MyGame::GameManager::LoadGameDetails().SetLevelId(manager->LevelId());
    MyGame::GameManager::LoadGameDetails().SetLevel(manager->Level().LevelNo());
}

std::string ScreenHooks::NormalId() {
    const Levels* normal = ResourceManager::NormalLevel();
    return normal ? normal->LevelId() : std::string("Normal");
}

std::string ScreenHooks::SpecialId() {
    const Levels* special = ResourceManager::SpecialLevel();
    return special ? special->LevelId() : std::string("Special");
}

}  // namespace Korvo::Strakka
