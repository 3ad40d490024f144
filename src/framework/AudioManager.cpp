#include "framework/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "progress/GameManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo {
namespace {

// The two events live for the whole run of the engine, whichever manager answers them.
struct AudioEvents {
    engine::Event<bool> sound;
    engine::Event<bool> music;
};
AudioEvents& Events() {
    return engine::Engine::Current().services().Get<AudioEvents>();
}

bool ReadSwitch(std::string_view key) {
    return PrefManager::GetInt(key, 1) == 1;
}

// Stores the switch and announces it, only when it changes.
void WriteSwitch(std::string_view key, bool value, engine::Event<bool>& changed) {
    if (ReadSwitch(key) == value) return;
    PrefManager::SetInt(key, value ? 1 : 0);
    changed.Invoke(value);
}

}  // namespace

engine::Event<bool>& AudioManager::SoundStateChanged() {
    return Events().sound;
}
engine::Event<bool>& AudioManager::MusicStateChanged() {
    return Events().music;
}

bool AudioManager::IsSoundEnable() {
    return ReadSwitch(PrefKeys::IsSoundEnable);
}
void AudioManager::SetIsSoundEnable(bool value) {
    WriteSwitch(PrefKeys::IsSoundEnable, value, SoundStateChanged());
}
bool AudioManager::IsMusicEnable() {
    return ReadSwitch(PrefKeys::IsMusicEnable);
}
void AudioManager::SetIsMusicEnable(bool value) {
    WriteSwitch(PrefKeys::IsMusicEnable, value, MusicStateChanged());
}

bool AudioManager::Audible() {
    return engine::AudioDevice::Current().audible();
}

void AudioManager::PlaySound(std::string_view name) {
    if (!IsSoundEnable()) return;
    AudioManager* self = Instance();
    if (self == nullptr) return;
    for (Sound& s : self->_sounds)
        if (s.name == name && s.audioSource) s.audioSource->PlayOneShot(ClipOf(s));
}

void AudioManager::PlayLoopSound(std::string_view name) {
    if (!IsMusicEnable()) return;
    AudioManager* self = Instance();
    if (self == nullptr) return;
    for (Sound& s : self->_sounds) {
        if (s.name != name || !s.audioSource) continue;
        ClipOf(s);
        // Restarted or started: from silence, up to the entry's volume.
        s.audioSource->SetVolume(0.f);
        s.audioSource->Play();
    }
    if (name == MAIN_THEME) self->_musicFadingOut = false;
}

void AudioManager::StopSound() {
    AudioManager* self = Instance();
    if (self == nullptr) return;
    for (Sound& s : self->_sounds)
        if (s.name != MAIN_THEME && s.audioSource) s.audioSource->Stop();
}

void AudioManager::StopMusic() {
    AudioManager* self = Instance();
    if (self == nullptr) return;
    self->_musicFadingOut = true;
}

bool AudioManager::MusicPlaying() {
    AudioManager* self = Instance();
    if (self == nullptr || self->_musicFadingOut) return false;
    for (const Sound& s : self->_sounds)
        if (s.name == MAIN_THEME && s.audioSource && s.audioSource->isPlaying()) return true;
    return false;
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipOf(Sound& s) {
    // A clip is made when it is first played, not with the table: nothing is synthesised before
    // the first frame. The theme's twenty seconds are made only for a device that can be heard
    // (the window's sound device opens after the first frame; a silent run gets the loop without
    // samples, which plays until it is stopped); the short effects are made for any device, as
    // their length is how long they count as playing.
    const bool withSamples = s.name != MAIN_THEME || Audible();
    if (!s.audioClip || s.audioClip->samples().empty() == withSamples) {
        s.audioClip =
            withSamples ? engine::AudioLibrary::Get(s.name)
                        : engine::AudioClip::Create(s.name, engine::SoundSynth::kSampleRate, 1, {});
        if (s.audioSource) s.audioSource->SetClip(s.audioClip);
    }
    return s.audioClip;
}

void AudioManager::Update() {
    // The theme is twenty seconds of music (2 MB): once a device that can be heard is there, it
    // is made on a worker while the splash and the menu run (nothing plays it before a level
    // starts) and taken when it is first played.
    if (!_themePrepared && Audible()) {
        engine::AudioLibrary::Prepare(MAIN_THEME);
        _themePrepared = true;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    for (Sound& s : _sounds) {
        if (s.name != MAIN_THEME || !s.audioSource || !s.audioSource->isPlaying()) continue;
        const float volume = s.audioSource->volume();
        if (_musicFadingOut) {
            const float next = volume - s.volume * dt / kFadeOutSeconds;
            if (next <= 0.f) {
                s.audioSource->Stop();
                s.audioSource->SetVolume(s.volume);
            } else {
                s.audioSource->SetVolume(next);
            }
        } else if (volume < s.volume) {
            s.audioSource->SetVolume(std::min(s.volume, volume + s.volume * dt / kFadeInSeconds));
        }
    }
}

void AudioManager::Volume(float value) {
    for (Sound& s : _sounds)
        if (s.audioSource) s.audioSource->SetVolume(value);
}

void AudioManager::ChangeSoundState(bool state) {
    if (state) {
        PlaySound("Click");
    } else {
        StopSound();
    }
}

void AudioManager::ChangeMusicState(bool state) {
    if (!state) {
        StopMusic();
        return;
    }
    // Music switched on in the menu waits for the next level to start the theme.
    if (Strakka::MyGame::GameManager::GameState() == Strakka::MyGame::GameState::Playing)
        PlayLoopSound(MAIN_THEME);
}

std::vector<Sound> AudioManager::DefaultSounds() {
    std::vector<Sound> table;
    // Names only: each clip is made when it is first played (ClipOf).
    for (const char* name :
         {"Click", "Point", "Complete", "Hint", "Unlock", "Reward", "RankUp", "Refused"})
        table.push_back({name, nullptr, 1.f, false, {}});
    table.push_back({std::string(MAIN_THEME), nullptr, 0.5f, true, {}});
    return table;
}

void AudioManager::Awake() {
    MonoSingleton::Awake();
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    MonoSingleton::Start();
    for (Sound& s : _sounds) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->SetClip(s.audioClip);
        source->SetLoop(s.loop);
        source->SetVolume(s.volume);
        s.audioSource = source;
    }
    // Set, not added to: the manager that started last is the one that answers.
    SoundStateChanged().Clear();
    SoundStateChanged() += engine::Bind(this, &AudioManager::ChangeSoundState);
    MusicStateChanged().Clear();
    MusicStateChanged() += engine::Bind(this, &AudioManager::ChangeMusicState);
}

void AudioManager::OnDestroy() {
    // The events outlive the manager: a destroyed one must not be called. At the engine's own
    // end there are no events left to leave.
    if (engine::Engine::TryCurrent() != nullptr) {
        SoundStateChanged() -= engine::Bind(this, &AudioManager::ChangeSoundState);
        MusicStateChanged() -= engine::Bind(this, &AudioManager::ChangeMusicState);
    }
    MonoSingleton::OnDestroy();
}

}  // namespace Korvo
