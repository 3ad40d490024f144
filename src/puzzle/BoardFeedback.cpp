#include "puzzle/BoardFeedback.h"

#include "framework/AudioManager.h"
#include "engine/platform/Vibration.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

// Through the audio manager, so the player's sound switch holds for the board too.
void BoardFeedback::PlaySound(std::string_view name) { Korvo::AudioManager::PlaySound(name); }

void BoardFeedback::Vibrate() {
    if (PrefManager::GetInt(PrefKeys::Vibration, 0) == 1) engine::Vibration::Vibrate();
}
