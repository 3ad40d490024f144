/*
 * Runs a set of states keyed by the hash of their names, at most one clip per state. Play and
 * SetTrigger check that the target exists and then go through Enter, which sets the time and poses
 * the object at once; Update moves the time on and samples again. Sample needs current_ to be a
 * known state, which the checks before Enter ensure. Enabling enters the default state afresh when
 * it exists, whatever was playing before.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Unsigned, so bytes above 127 are not sign-extended into the upper bits before the XOR.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

void Animator::AddState(const std::string& name, AnimationClip::Ptr clip) {
    const int hash = StringToHash(name);
    states_[hash] = State{name, std::move(clip)};
    if (!hasDefault_) {
        defaultState_ = hash;
        hasDefault_ = true;
    }
    // States added to a running animator: the default one starts at once, as on enabling.
    if (!playing_ && hash == defaultState_ && isActiveAndEnabled()) Enter(hash, 0.f);
}

void Animator::SetDefaultState(std::string_view name) {
    // The state may be added later: AddState enters it on arrival if the animator is enabled and
    // nothing is playing.
    defaultState_ = StringToHash(name);
    hasDefault_ = true;
}

void Animator::AddTrigger(std::string_view trigger, std::string_view state) {
    triggers_[StringToHash(trigger)] = StringToHash(state);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!HasState(StringToHash(stateName))) {
        Log::Warning("Animator on '" + gameObject().name() + "': no state named '" +
                     std::string(stateName) + "'");
        return;
    }
    Play(StringToHash(stateName), normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (!HasState(stateHash)) {
        Log::Warning("Animator on '" + gameObject().name() + "': no state with hash " +
                     std::to_string(stateHash));
        return;
    }
    Enter(stateHash, normalizedTime);
}

void Animator::SetTrigger(std::string_view name) {
    auto it = triggers_.find(StringToHash(name));
    if (it == triggers_.end()) {
        Log::Warning("Animator on '" + gameObject().name() + "': no trigger named '" +
                     std::string(name) + "'");
        return;
    }
    Play(it->second);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!playing_) return info;
    const State& s = states_.at(current_);
    const float length = s.clip ? s.clip->length() : 0.f;
    info.shortNameHash = current_;
    info.length = length;
    info.loop = s.clip && s.clip->loop();
    info.normalizedTime = length > 0.f ? time_ / length : 1.f;
    return info;
}

void Animator::OnEnable() {
    if (hasDefault_ && HasState(defaultState_)) Enter(defaultState_, 0.f);
}

void Animator::Update() {
    if (!playing_) return;
    time_ += (unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
    // A negative speed runs the state backwards until it holds at its start, even for a looping
    // clip.
    if (time_ < 0.f) time_ = 0.f;
    Sample();
}

void Animator::Enter(int hash, float normalizedTime) {
    current_ = hash;
    playing_ = true;
    const State& s = states_.at(hash);
    // Normalized time becomes seconds: 0.5 of a 2 s clip starts at 1 s.
    time_ = s.clip ? normalizedTime * s.clip->length() : 0.f;
    Sample();
}

void Animator::Sample() {
    const State& s = states_.at(current_);
    if (!s.clip) return;
    const float length = s.clip->length();
    float t = length > 0.f ? time_ / length : 1.f;
    if (s.clip->loop()) {
        // Keeps the fraction: 5 s into a 2 s clip is 2.5 loops, so t is 0.5. Only t is wrapped;
        // time_ keeps counting.
        t -= std::floor(t);
    } else if (t > 1.f) {
        t = 1.f;
    }
    s.clip->Sample(gameObject(), t);
}

}  // namespace engine
