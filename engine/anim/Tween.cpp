/*
 * Carries a tween from creation to its end. Make stamps it with the current frame and hands it to
 * the default runner, whose Advance calls add up time and pass linear progress to ApplyAt. That
 * runs begin once, before the first value is applied, then on-update. Completion, Kill or a lost
 * link clears active_, after which Advance and Kill do nothing.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/TweenRunner.h"
#include "engine/core/Time.h"

namespace engine {

Tween::Tween(float duration, std::function<void()> begin, std::function<void(float)> apply)
    : duration_(std::max(0.f, duration)), begin_(std::move(begin)), apply_(std::move(apply)) {}

Tween::Ptr Tween::Make(float duration, std::function<void()> begin,
                       std::function<void(float)> apply) {
    Ptr tween(new Tween(duration, std::move(begin), std::move(apply)));
    tween->startFrame_ = Time::frameCount();
    TweenRunner::Default().Add(tween);
    return tween;
}

Tween& Tween::SetLink(Object* owner) {
    link_ = owner;
    // Tells an owner that has gone from one never set, as link_ is null in both cases.
    linked_ = owner != nullptr;
    return *this;
}

float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, time_ - delay_));
}

void Tween::ApplyAt(float linear) {
    if (!begun_) {
        begun_ = true;
        begin_();
    }
    apply_(Evaluate(ease_, linear));
    if (onUpdate_) onUpdate_();
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    // Cleared before the callbacks run, so a Kill from inside one of them returns at once.
    active_ = false;
    if (complete && !(linked_ && !link_)) {
        ApplyAt(1.f);
        complete_ = true;
        if (onComplete_) onComplete_();
    }
}

bool Tween::Advance(float dt) {
    if (!active_) return false;
    if (linked_ && !link_) {
        active_ = false;
        return false;
    }
    time_ += std::max(0.f, dt);
    // Time past the delay is not lost: with a delay of 0.5, a time of 0.52 starts the curve at
    // 0.02 s.
    if (time_ < delay_) return true;
    // Frame deltas summed up land a hair short of the duration: that counts as the end.
    const double linear = duration_ <= 0.f ? 1.0 : (time_ - delay_) / duration_;
    const float t = linear >= 1.0 - 1e-6 ? 1.f : static_cast<float>(linear);
    ApplyAt(t);
    if (t < 1.f || !active_) return active_;  // on-update may have killed it
    active_ = false;
    complete_ = true;
    if (onComplete_) onComplete_();
    return false;
}

}  // namespace engine
