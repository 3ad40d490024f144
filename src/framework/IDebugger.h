#pragma once
#include <string_view>

#include "engine/core/Object.h"

// Where diagnostic messages go on one platform.
class IDebugger {
  public:
    virtual ~IDebugger() = default;
    virtual void Debug(std::string_view message, const engine::Object* context) = 0;
};
