#include "puzzle/BoardFeedback.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/Vibration.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

// Until the audio manager owns the sounds, the board's are played straight from the library.
void BoardFeedback::PlaySound(std::string_view name) {
    if (auto clip = engine::AudioLibrary::Get(name)) {
        engine::AudioDevice::Current().Play(clip, 1.f, false);
    }
}

void BoardFeedback::Vibrate() {
    if (PrefManager::GetInt(PrefKeys::Vibration, 0) == 1) engine::Vibration::Vibrate();
}
