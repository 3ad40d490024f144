#pragma once
// A holder of three toggle flags for a settings screen. Nothing in the game reads them: the
// settings popup writes the preferences directly.
#include "framework/MonoSingleton.h"

namespace Korvo {

class Settings final : public MonoSingleton<Settings> {
  public:
    void SoundState(bool state) { toggleButtonSound = state; }
    void MusicState(bool state) { toggleButtonMusic = state; }
    void VibrationState(bool state) { toggleButtonVibration = state; }

    bool toggleButtonSound = false;
    bool toggleButtonMusic = false;
    bool toggleButtonVibration = false;

  protected:
    void Awake() override {
        MonoSingleton::Awake();
        toggleButtonSound = toggleButtonMusic = toggleButtonVibration = false;
    }
    void RegisterEvent() override {}
};

}  // namespace Korvo
