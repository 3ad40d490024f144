#pragma once
// Plays clips through SDL's own audio device: a mixer of our own in SDL's callback, 32 voices at
// once. Clips are converted once to the device's format (stereo 16-bit at 44.1 kHz) and kept with
// the clip. The game's sounds are synthesised PCM, so no decoding library is needed.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    static constexpr int kVoices = 32;

    // Opens the default output; null with one warning when there is none (the game runs silent).
    // Its voice ids start at `firstVoice`, so that sources still holding a voice of the device
    // used before it never stop or retune one of this device's.
    static std::unique_ptr<SdlAudioDevice> Open(VoiceId firstVoice = 1);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

  private:
    struct Voice {
        VoiceId id = 0;                                        // 0: free
        std::shared_ptr<const std::vector<std::int16_t>> pcm;  // stereo, interleaved
        std::size_t frame = 0;
        float volume = 1.f;
        bool loop = false;
    };

    explicit SdlAudioDevice(SDL_AudioDeviceID device);
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(std::int16_t* out, int frames);
    int SlotOf(VoiceId voice) const;

    SDL_AudioDeviceID device_;
    std::array<Voice, kVoices> voices_{};  // guarded by SDL_LockAudioDevice
    std::vector<std::int32_t> accumulator_;
    VoiceId next_ = 1;
};

}  // namespace engine
