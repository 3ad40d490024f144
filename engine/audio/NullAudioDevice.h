#pragma once
// A silent audio device that records what played, for tests and headless runs. A voice counts
// as playing until it is stopped or, unless looping, until its clip's length has passed in the
// running engine's unscaled time.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
  public:
    struct Played {
        VoiceId voice = 0;
        std::string clip;
        float volume = 1.f;
        bool loop = false;
        double at = 0.0;  // unscaled engine time when it started
    };

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;
    bool audible() const override { return false; }

    // The Play calls in order (also the stopped ones): the last kHistory to kHistory / 2 of
    // them, so that a long headless run keeps a bounded list (and, once it is full, plays
    // allocate nothing).
    static constexpr std::size_t kHistory = 4096;
    const std::vector<Played>& played() const { return played_; }
    int Count(const std::string& clip) const;
    float VolumeOf(VoiceId voice) const;
    void Clear();
    // The id the next voice gets.
    VoiceId nextVoice() const { return next_; }

  private:
    struct Voice {
        VoiceId id;
        double start;
        double length;
        float volume;
        bool loop;
        bool stopped;
    };
    const Voice* Find(VoiceId id) const;
    static double Now();

    std::vector<Played> played_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine
