#pragma once
// Marks a button as the one Escape (or a gamepad's B) presses while it can be reached: a
// dialog's close or "Stay" button, a screen's back or home button. See KeyboardFocus.
#include "engine/core/Component.h"

namespace engine {

class FocusCancel final : public Component {};

}  // namespace engine
