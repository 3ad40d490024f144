/*
 * Turns a source's settings into calls on the current device. voice_ is the main clip's voice, 0
 * for none; oneShots_ keeps the overlapping voices with their own scales, so that a later volume
 * or mute change can work out each level again. Disabling stops them all, and enabling starts the
 * main clip if playOnAwake_ is set.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    AudioDevice& d = AudioDevice::Current();
    if (voice_) d.SetVolume(voice_, Effective());
    for (const auto& s : oneShots_) d.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // volume_ keeps its value while muted, when Effective gives 0, so unmuting brings the old
    // level back.
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioDevice& d = AudioDevice::Current();
    if (voice_) d.Stop(voice_);
    voice_ = clip_ ? d.Play(clip_, Effective(), loop_) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioDevice& d = AudioDevice::Current();
    // Voices that have ended are dropped first, so the list does not grow with every shot.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&d](const OneShot& s) { return !d.IsPlaying(s.voice); }),
                    oneShots_.end());
    if (VoiceId v = d.Play(clip, Effective(volumeScale), false))
        oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    AudioDevice& d = AudioDevice::Current();
    if (voice_) d.Stop(voice_);
    voice_ = 0;
    for (const auto& s : oneShots_) d.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioDevice& d = AudioDevice::Current();
    if (voice_ && d.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&d](const OneShot& s) { return d.IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
