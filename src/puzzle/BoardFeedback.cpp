#include "puzzle/BoardFeedback.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/Vibration.h"
#include "framework/AudioManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

BoardFeedback::BoardFeedback(Korvo::AudioManager* audio) : audio_(audio) {}

// The player's sound switch holds for the board too. The game's audio manager plays the sound;
// a board built without the game's managers (the board alone, in tools and tests) plays it
// straight from the library.
void BoardFeedback::PlaySound(std::string_view name) {
    if (!Korvo::AudioManager::IsSoundEnable()) return;
    if (audio_) {
        Korvo::AudioManager::PlaySound(name);
    } else if (auto clip = engine::AudioLibrary::Get(name)) {
        engine::AudioDevice::Current().Play(clip, 1.f, false);
    }
}

void BoardFeedback::Vibrate() {
    if (PrefManager::GetInt(PrefKeys::Vibration, 0) == 1) engine::Vibration::Vibrate();
}

void BoardFeedback::VibrateLight() {
    if (PrefManager::GetInt(PrefKeys::Vibration, 0) == 1) engine::Vibration::Vibrate(kLightMs);
}
