#pragma once
#include "framework/IDebugger.h"

// Shows diagnostic messages as toasts, followed by " - " and the context object's name.
class AndroidDebugger final : public IDebugger {
  public:
    void Debug(std::string_view message, const engine::Object* context) override;
};
