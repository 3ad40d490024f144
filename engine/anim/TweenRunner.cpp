/*
 * Advances its tweens once per Update, then sweeps out the ended ones. New tweens go straight into
 * tweens_, or wait in added_ while the loop runs and join after the sweep. The default runner is
 * held in the current engine's services and made again if its reference is null.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The default runner of this engine, made on first use.
struct DefaultRunner {
    Ref<TweenRunner> runner;
};
}  // namespace

TweenRunner& TweenRunner::Default() {
    DefaultRunner& slot = Engine::Current().services().Get<DefaultRunner>();
    if (!slot.runner) {
        GameObject* go = GameObject::Create("Tweens");
        Object::DontDestroyOnLoad(go);
        slot.runner = go->AddComponent<TweenRunner>();
    }
    return *slot.runner;
}

// A tween's callback may make another tween during the loop; pushing that onto tweens_ could
// reallocate the vector and invalidate the loop's iterators.
void TweenRunner::Add(Tween::Ptr tween) {
    if (!tween) return;
    (advancing_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenRunner::KillAll() {
    for (auto& t : tweens_) t->Kill();
    for (auto& t : added_) t->Kill();
}

void TweenRunner::Update() {
    const std::int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    advancing_ = true;
    for (auto& tween : tweens_) {
        if (tween->startFrame_ >= frame) continue;  // made this frame: starts with the next one
        try {
            tween->Advance(tween->unscaled_ ? unscaled : scaled);
        } catch (const std::exception& e) {
            // Marks the tween as ended so that the sweep below removes it; the loop goes on with
            // the others.
            tween->active_ = false;
            Log::Error(std::string("A tween failed and was killed: ") + e.what());
        }
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const Tween::Ptr& t) { return !t->IsActive(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

void TweenRunner::OnDestroy() {
    KillAll();
    tweens_.clear();
    added_.clear();
}

}  // namespace engine
