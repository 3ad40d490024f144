#pragma once
// A sound as 16-bit PCM samples, interleaved when it has more than one channel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                             std::vector<std::int16_t> samples) {
        return std::make_shared<AudioClip>(std::move(name), sampleRate, channels,
                                           std::move(samples));
    }

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Duration in seconds.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

    // Owned by the audio device that played the clip last.
    mutable std::shared_ptr<void> deviceHandle;

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
