#pragma once
#include "engine/core/Component.h"

// Marks its object as surviving scene loads before its first frame.
class DontDestroyObject final : public engine::Component {
  protected:
    void Start() override;
};
