/*
 * Ties a component to its owner and to the running engine: the transform and name come from the
 * owner, while hooks and routines go through the engine.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

std::string Component::TypeName() const {
    return DisplayTypeName(typeid(*this));
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (Engine* e = Engine::TryCurrent()) e->StructureChanged();
    // The flag above is kept even when no hook may run yet; DoAwake and Activate read it later and
    // call OnEnable then.
    if (!IsAlive() || !awoken_ || !owner_->activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value)
        e.EnableComponent(this);
    else
        e.DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !owner_->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" + owner_->name() +
                     "' is inactive!");
        // The empty handle may be passed to StopRoutine, which ignores it.
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(this);
}

}  // namespace engine
