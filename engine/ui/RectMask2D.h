#pragma once
// Clips everything below its object to its rectangle, for drawing and for the pointer alike
// (rows scrolled out of a list can be neither seen nor tapped).
#include "engine/core/Component.h"

namespace engine {

class RectMask2D final : public Component {};

}  // namespace engine
