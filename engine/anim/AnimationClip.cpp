/*
 * Builds a non-looping clip that sets the target's local scale, interpolating between two captured
 * vectors at the eased normalized time.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/GameObject.h"

namespace engine {

AnimationClip::Ptr AnimationClip::Scale(std::string name, float length, Vector3 from, Vector3 to,
                                        Ease ease) {
    return Make(std::move(name), length, false, [from, to, ease](GameObject& go, float t) {
        go.transform().SetLocalScale(Vector3::Lerp(from, to, Evaluate(ease, t)));
    });
}

}  // namespace engine
