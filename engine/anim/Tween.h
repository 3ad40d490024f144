#pragma once
// Value tweens: a float, Vector3 or Color animated from a start to an end value over a duration
// with an easing curve. Tweens are driven each frame by a TweenRunner (by default the engine's
// own, on an object that survives scene loads); they start advancing in the frame after they
// were made, so a 1 s tween at 60 frames per second ends on its 60th frame.
//
//   auto t = engine::Tween::Float(0.f, 1.f, 1.f, [slider](float v) { slider->SetValue(v); });
//   t->SetEase(engine::Ease::Flash).OnComplete([this] { LoadMenu(); }).SetLink(this);
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class TweenRunner;

class Tween final {
  public:
    using Ptr = std::shared_ptr<Tween>;

    // From a fixed start value to `to`.
    template <class T>
    static Ptr From(T from, T to, float duration,
                    std::function<void(std::type_identity_t<T>)> setter) {
        return Make(
            duration, [] {},
            [from, to, setter = std::move(setter)](float k) { setter(Lerp(from, to, k)); });
    }
    static Ptr Float(float from, float to, float duration, std::function<void(float)> setter) {
        return From<float>(from, to, duration, std::move(setter));
    }
    // From the value the getter reads when the tween begins (after its delay) to `end`.
    template <class T>
    static Ptr To(std::function<std::type_identity_t<T>()> getter,
                  std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
        auto start = std::make_shared<T>();
        return Make(
            duration, [start, getter = std::move(getter)] { *start = getter(); },
            [start, end, setter = std::move(setter)](float k) { setter(Lerp(*start, end, k)); });
    }

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Advance with unscaled time (runs while the game is paused by a zero time scale).
    Tween& SetUpdate(bool unscaledTime) {
        unscaled_ = unscaledTime;
        return *this;
    }
    Tween& OnUpdate(std::function<void()> f) {
        onUpdate_ = std::move(f);
        return *this;
    }
    Tween& OnComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    // Ends the tween silently once `owner` is destroyed (its setter may touch the owner).
    Tween& SetLink(Object* owner);

    // Stops the tween; with `complete` it jumps to the end value and calls on-complete first.
    void Kill(bool complete = false);

    bool IsActive() const { return active_; }
    bool IsComplete() const { return complete_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    bool usesUnscaledTime() const { return unscaled_; }
    // Seconds advanced since the delay ran out (0 while waiting).
    float Elapsed() const;

    // Moves the tween on by `dt` seconds; false once it has ended (completed, killed or unlinked).
    bool Advance(float dt);

  private:
    friend class TweenRunner;
    Tween(float duration, std::function<void()> begin, std::function<void(float)> apply);
    static Ptr Make(float duration, std::function<void()> begin, std::function<void(float)> apply);
    void ApplyAt(float linear);

    static float Lerp(float a, float b, float k) { return a + (b - a) * k; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float k) { return Vector3::Lerp(a, b, k); }
    static Color Lerp(Color a, Color b, float k) { return Color::Lerp(a, b, k); }

    float duration_;
    float delay_ = 0.f;
    double time_ = 0.0;  // seconds since the tween was started, delay included
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool begun_ = false;
    bool active_ = true;
    bool complete_ = false;
    bool linked_ = false;
    Ref<Object> link_;
    std::int64_t startFrame_ = 0;
    std::function<void()> begin_;
    std::function<void(float)> apply_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

}  // namespace engine
