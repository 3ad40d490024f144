#pragma once
// Routes diagnostic messages to the debugger of the current platform: toasts on Android, the
// engine log on desktop. Messages for a platform without a debugger are dropped.
#include <string_view>

#include "engine/core/Object.h"

class UDebug final {
  public:
    UDebug() = delete;
    static void Debug(std::string_view message, const engine::Object* context = nullptr);
};
