#pragma once
#include "framework/IDebugger.h"

// Writes diagnostic messages to the engine log, naming the context object.
class EditorDebugger final : public IDebugger {
  public:
    void Debug(std::string_view message, const engine::Object* context) override;
};
