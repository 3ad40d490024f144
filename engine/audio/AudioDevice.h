#pragma once
// What every sound backend offers: voices that play a clip once or looping, at a volume. The
// SDL device plays them for real; the null device records them. Voice ids are never reused
// within a device; 0 means "no voice".
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    // Whether what it plays can be heard (the null device: no).
    virtual bool audible() const { return true; }

    // The device sources play through: the installed one, else a shared null device (silent).
    static AudioDevice& Current();
    // Installs a device (nullptr: back to the silent default). The caller keeps it alive.
    static void SetCurrent(AudioDevice* device);
};

}  // namespace engine
