#include "screens/ScreenHooks.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/Levels.h"

namespace Korvo::Strakka {
namespace {

struct Music {
    engine::VoiceId voice{};
    bool playing = false;
};

Music& CurrentMusic() {
    return engine::Engine::Current().services().Get<Music>();
}

void Missing(const char* what) {
    engine::Log::Warning(std::string("No ") + what +
                         " popup in this build; the button does nothing");
}

}  // namespace

ScreenHooks::Table& ScreenHooks::Current() {
    return engine::Engine::Current().services().Get<Table>();
}

void ScreenHooks::OpenQuitLevel() {
    if (auto& f = Current().openQuitLevel) return f();
    Missing("quit-level");
}

void ScreenHooks::OpenSpecialLevelOffer() {
    if (auto& f = Current().openSpecialLevelOffer) return f();
    LoadNextNormalLevel();
}

void ScreenHooks::OpenSpecialCompleted(std::function<void()> next) {
    if (auto& f = Current().openSpecialCompleted) return f(std::move(next));
    if (next) next();
}

void ScreenHooks::OpenStore() {
    if (auto& f = Current().openStore) return f();
    Missing("store");
}

void ScreenHooks::OpenShop() {
    if (auto& f = Current().openShop) return f();
    Missing("shop");
}

void ScreenHooks::OpenSettings() {
    if (auto& f = Current().openSettings) return f();
    Missing("settings");
}

void ScreenHooks::PlaySound(std::string_view name) {
    if (auto& f = Current().playSound) return f(name);
    if (auto clip = engine::AudioLibrary::Get(name)) {
        engine::AudioDevice::Current().Play(clip, 1.f, false);
    }
}

void ScreenHooks::PlayLoopSound(std::string_view name) {
    if (auto& f = Current().playLoopSound) return f(name);
    Music& music = CurrentMusic();
    if (music.playing) return;  // the theme keeps playing across level loads
    if (auto clip = engine::AudioLibrary::Get(name)) {
        music.voice = engine::AudioDevice::Current().Play(clip, 0.6f, true);
        music.playing = true;
    }
}

void ScreenHooks::StopMusic() {
    if (auto& f = Current().stopMusic) return f();
    Music& music = CurrentMusic();
    if (!music.playing) return;
    engine::AudioDevice::Current().Stop(music.voice);
    music.playing = false;
}

void ScreenHooks::LoadNextNormalLevel() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    if (manager == nullptr) return;
    const std::string normal = NormalId();
    // Past the last level the series clamps to it; a refused level is stepped over (logged).
    int next = std::min(ResourceManager::GetCompletedLevel(normal) + 1,
                        std::max(ResourceManager::CurrentLevelMax(), 1));
    if (const Levels* series = ResourceManager::NormalLevel()) {
        if (const ::Level* playable = ResourceManager::PlayableLevel(*series, next)) {
            next = playable->LevelNo();
        }
    }
    MyGame::GameManager::LoadGameDetails().SetLevelId(normal);
    MyGame::GameManager::LoadGameDetails().SetLevel(next);
    manager->LoadLevel(normal, next, "");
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
