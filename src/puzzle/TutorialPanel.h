#pragma once

#include "framework/ShowHidable.h"

// The tutorial's panel: an animated show/hide panel with nothing of its own (nothing in the
// game shows it yet).
class TutorialPanel final : public ShowHidable {};
