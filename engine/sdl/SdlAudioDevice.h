#pragma once
// Plays clips through SDL_mixer: one mixer channel per voice, 32 at once. Clips are converted
// once to the mixer's format (stereo 16-bit at 44.1 kHz) and kept with the clip.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the default output; null with one warning when there is none (the game runs silent).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

  private:
    SdlAudioDevice();
    int ChannelOf(VoiceId voice) const;

    std::vector<VoiceId> channelVoice_;  // the voice each mixer channel plays
    VoiceId next_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
