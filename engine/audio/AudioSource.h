#pragma once
// Plays clips at its object: one main clip (Play, Stop, loop, volume) and any number of
// overlapping one-shots. Everything it plays stops when it is disabled or destroyed.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
  public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0..1; applies to what is playing now as well.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the main clip from the beginning (restarting it when it plays).
    void Play();
    // Plays `clip` once over whatever plays, at volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
    // Stops the main clip and the one-shots.
    void Stop();
    // The main clip or a one-shot is playing.
    bool isPlaying() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float Effective(float scale = 1.f) const { return mute_ ? 0.f : volume_ * scale; }

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
