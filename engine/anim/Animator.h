#pragma once
// Named animation states, each playing one clip. The first state added (or the one set as the
// default) is entered from its start whenever the animator is enabled; Play switches states;
// triggers name the state they lead to. States advance in Update with game time (or unscaled
// time), times the animator's speed.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
  public:
    // A stable 32-bit hash of a state or trigger name (FNV-1a), so "Show" hashes alike everywhere.
    static int StringToHash(std::string_view name);

    void AddState(const std::string& name, AnimationClip::Ptr clip);
    void SetDefaultState(std::string_view name);
    // SetTrigger(trigger) plays `state`.
    void AddTrigger(std::string_view trigger, std::string_view state);
    bool HasState(int stateHash) const { return states_.count(stateHash) != 0; }

    // Switches to the state at the given normalized time; an unknown state is a warning.
    void Play(std::string_view stateName, float normalizedTime = 0.f);
    void Play(int stateHash, float normalizedTime = 0.f);
    void SetTrigger(std::string_view name);
    // Layer 0 is the only layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool usesUnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct State {
        std::string name;
        AnimationClip::Ptr clip;
    };
    void Enter(int hash, float normalizedTime);
    void Sample();

    std::unordered_map<int, State> states_;
    std::unordered_map<int, int> triggers_;  // trigger hash -> state hash
    int defaultState_ = 0;
    bool hasDefault_ = false;
    int current_ = 0;
    bool playing_ = false;
    float time_ = 0.f;  // seconds into the current state
    float speed_ = 1.f;
    bool unscaled_ = false;
};

}  // namespace engine
