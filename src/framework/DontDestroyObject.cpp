/*
 * Passes the whole game object, not just this component, to DontDestroyOnLoad.
 */
#include "framework/DontDestroyObject.h"

#include "engine/core/GameObject.h"

void DontDestroyObject::Start() {
    engine::Object::DontDestroyOnLoad(&gameObject());
}
