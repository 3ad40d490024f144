#pragma once
// A clip: a length in seconds, a loop flag and what it does to an object at a normalized time
// (0 at the start, 1 at the end). Clips are shared between the objects that play them.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class AnimationClip final {
  public:
    using Apply = std::function<void(GameObject& target, float normalizedTime)>;
    using Ptr = std::shared_ptr<const AnimationClip>;

    AnimationClip(std::string name, float length, bool loop, Apply apply)
        : name_(std::move(name)),
          length_(length < 0.f ? 0.f : length),
          loop_(loop),
          apply_(std::move(apply)) {}

    static Ptr Make(std::string name, float length, bool loop, Apply apply) {
        return std::make_shared<const AnimationClip>(std::move(name), length, loop,
                                                     std::move(apply));
    }
    // Scales the target's transform from `from` to `to` (a popup opening from zero scale).
    static Ptr Scale(std::string name, float length, Vector3 from, Vector3 to,
                     Ease ease = Ease::Linear);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void Sample(GameObject& target, float normalizedTime) const {
        if (apply_) apply_(target, normalizedTime);
    }

  private:
    std::string name_;
    float length_;
    bool loop_;
    Apply apply_;
};

}  // namespace engine
