/*
 * Gives each object an id and a shared life token, and passes destruction and scene survival on to
 * the current Engine, ignoring null.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), life_(std::make_shared<detail::Life>()) {}

Object::~Object() {
    // References hold the token too, so they can still read this flag after the object's memory is
    // gone.
    life_->alive = false;
}

void Object::Destroy(Object* object, float delay) {
    if (object) Engine::Current().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Engine::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
