#pragma once
// What an Animator is playing: the state, how far (normalized time keeps counting past 1 for a
// state that does not loop, so "reached 99 %" is normalizedTime >= 0.99), and its length.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.f;
    float length = 0.f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

}  // namespace engine
