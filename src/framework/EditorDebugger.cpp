/*
 * Logs at info level, adding the context's name when the pointer is not null.
 */
#include "framework/EditorDebugger.h"

#include <string>

#include "engine/core/Log.h"

void EditorDebugger::Debug(std::string_view message, const engine::Object* context) {
    std::string line(message);
    if (context) line += " (context: " + context->name() + ")";
    engine::Log::Info(line);
}
