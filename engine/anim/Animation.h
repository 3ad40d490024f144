#pragma once
// Clips played by name on the object (the older, state-less way: a button's "Show"/"Hide").
// A clip that does not loop plays once, rests on its last frame and stops.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation final : public Component {
  public:
    // Adds a clip under `name` (the clip's own name when empty).
    void AddClip(AnimationClip::Ptr clip, std::string name = {});
    // The clip played when the component is enabled, when set to play automatically.
    void SetClip(std::string_view name) { defaultClip_ = std::string(name); }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Plays the clip from its start; false (and a warning) when there is no such clip.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip_); }
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ >= 0; }
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Entry {
        std::string name;
        AnimationClip::Ptr clip;
    };
    int Find(std::string_view name) const;
    void Sample();

    std::vector<Entry> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    int playing_ = -1;
    float time_ = 0.f;
    float speed_ = 1.f;
};

}  // namespace engine
