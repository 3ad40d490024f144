/*
 * Simulates playback by bookkeeping alone. Play writes to two lists: played_, the history of
 * calls, and voices_, the state that Stop, SetVolume and IsPlaying look up by id. No timer ends a
 * voice: whether it still plays is worked out on request from its start, its length and the
 * engine's unscaled time.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {
double NullAudioDevice::Now() {
    Engine* e = Engine::TryCurrent();
    // With no engine the clock reads 0, so a voice started then, with a length above 0, plays
    // until it is stopped.
    return e ? e->time().unscaledTime : 0.0;
}

VoiceId NullAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const VoiceId id = next_++;
    const double now = Now();
    if (played_.capacity() < kHistory) played_.reserve(kHistory);
    // At 4096 entries the oldest 2048 go, and the new call becomes entry 2049.
    if (played_.size() == kHistory)
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kHistory / 2));
    played_.push_back({id, clip->name(), volume, loop, now});
    // Finished voices are forgotten so that long runs keep a short list.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [now](const Voice& v) {
                                     // A 2 s clip started at 10 is dropped by the first Play at or
                                     // after 12, a looping one only once stopped.
                                     return v.stopped || (!v.loop && now - v.start >= v.length);
                                 }),
                  voices_.end());
    voices_.push_back({id, now, clip->length(), volume, loop, false});
    return id;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (auto* v = const_cast<Voice*>(Find(voice))) v->stopped = true;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto* v = const_cast<Voice*>(Find(voice))) v->volume = volume;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->stopped && (v->loop || Now() - v->start < v->length);
}

void NullAudioDevice::StopAll() {
    for (auto& v : voices_) v.stopped = true;
}

int NullAudioDevice::Count(const std::string& clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const Played& p) { return p.clip == clip; }));
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.f;
}

// next_ is left alone, so voices played after a clear do not take over earlier ids.
void NullAudioDevice::Clear() {
    played_.clear();
    voices_.clear();
}

}  // namespace engine
