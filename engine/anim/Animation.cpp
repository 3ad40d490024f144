/*
 * Plays one named clip at a time on the component's object. Play finds the clip by a linear search
 * and rewinds it; Update then advances the time by the scaled frame time, and both go through
 * Sample, which turns seconds into a position from 0 to 1. They share the index playing_, where -1
 * means nothing is playing.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(AnimationClip::Ptr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    const int i = Find(name);
    if (i >= 0) {
        // Replacing in place keeps the entry's index, so playing_ stays valid and a running clip
        // goes on from the same time with the new content.
        clips_[static_cast<std::size_t>(i)].clip = std::move(clip);
    } else {
        clips_.push_back({std::move(name), std::move(clip)});
    }
    if (defaultClip_.empty()) defaultClip_ = clips_.front().name;
}

int Animation::Find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animation::Play(std::string_view name) {
    const int i = Find(name);
    if (i < 0) {
        Log::Warning("Animation on '" + gameObject().name() + "': no clip named '" +
                     std::string(name) + "'");
        return false;
    }
    playing_ = i;
    time_ = 0.f;
    Sample();
    return true;
}

void Animation::Stop() {
    playing_ = -1;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

void Animation::OnEnable() {
    if (playAutomatically_ && !defaultClip_.empty()) Play(defaultClip_);
}

void Animation::OnDisable() {
    Stop();
}

void Animation::Update() {
    if (playing_ < 0) return;
    time_ += Time::deltaTime() * speed_;
    Sample();
}

void Animation::Sample() {
    const AnimationClip& clip = *clips_[static_cast<std::size_t>(playing_)].clip;
    const float length = clip.length();
    // A zero-length clip counts as finished at once, so a non-looping one shows its last frame on
    // Play and stops.
    float t = length > 0.f ? time_ / length : 1.f;
    if (clip.loop()) {
        t -= std::floor(t);
    } else if (t >= 1.f) {
        t = 1.f;
        playing_ = -1;  // rests on the last frame
    }
    clip.Sample(gameObject(), t);
}

}  // namespace engine
