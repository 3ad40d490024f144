#pragma once
// Drives tweens in Update, with game time or unscaled time as each tween asks. A tween added to a
// runner ends with the runner's object; Default() is the engine's own runner, on an object that
// survives scene loads, which the Tween factories use.
#include <cstddef>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {

class TweenRunner final : public Component {
  public:
    // The runner of the current engine run, made on first use.
    static TweenRunner& Default();

    void Add(Tween::Ptr tween);
    // Kills every tween of this runner (without completing them).
    void KillAll();
    std::size_t Count() const { return tweens_.size() + added_.size(); }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    std::vector<Tween::Ptr> tweens_;
    std::vector<Tween::Ptr> added_;  // added while the runner was advancing
    bool advancing_ = false;
};

}  // namespace engine
