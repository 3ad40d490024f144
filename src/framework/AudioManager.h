#pragma once
// Plays the game's named sounds and its music loop, and holds the player's two switches (sound
// effects, music) in the preference store. One instance, surviving scene loads; the static
// operations reach its table through the instance.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/MonoSingleton.h"
#include "framework/Sound.h"

namespace Korvo {

class AudioManager final : public MonoSingleton<AudioManager> {
  public:
    // Raised with the new value when a switch changes; the manager that started last answers.
    static engine::Event<bool>& SoundStateChanged();
    static engine::Event<bool>& MusicStateChanged();

    // Stored under "IsSoundEnable" / "IsMusicEnable" as 1 or 0 (absent reads as on). Writing the
    // current value stores nothing and raises nothing.
    static bool IsSoundEnable();
    static void SetIsSoundEnable(bool value);
    static bool IsMusicEnable();
    static void SetIsMusicEnable(bool value);

    // With sound on, every entry of that name plays its clip once (plays may overlap).
    static void PlaySound(std::string_view name);
    // With music on, every entry of that name (re)starts its source, fading in from silence.
    static void PlayLoopSound(std::string_view name);
    // Stops every source but the music's at once / fades the music out, then stops it.
    static void StopSound();
    static void StopMusic();
    // Seconds the music takes to fade in and to fade out.
    static constexpr float kFadeInSeconds = 1.2f;
    static constexpr float kFadeOutSeconds = 0.6f;
    // Whether the music is playing and not on its way out.
    static bool MusicPlaying();

    void Volume(float value);
    // Answers to the switches: sound on plays "Click", off silences the effects; music on starts
    // the theme only while a level is played, off stops it.
    void ChangeSoundState(bool state);
    void ChangeMusicState(bool state);

    // The table, authored with the scene; several entries may share a name.
    std::vector<Sound> _sounds;
    // The game's synthesised sounds: "Click", "Point", "Complete", "Hint", "Unlock", "Reward",
    // "RankUp", "Refused" and the "MainTheme" loop.
    static std::vector<Sound> DefaultSounds();
    // Whether the sound device can be heard (not the null device of a headless or silent run).
    static bool Audible();

    static constexpr std::string_view MAIN_THEME = "MainTheme";

  private:
    // Where the music's fade is heading: in (to the entry's volume) or out (to silence, then it
    // stops).
    bool _musicFadingOut = false;
    // Whether the theme's synthesis was started for a device that can be heard.
    bool _themePrepared = false;

    // The entry's clip, made for the device now installed (see the definition).
    static std::shared_ptr<engine::AudioClip> ClipOf(Sound& s);

  protected:
    void Awake() override;
    void Start() override;
    // Moves the music's volume towards where its fade is heading.
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Korvo
