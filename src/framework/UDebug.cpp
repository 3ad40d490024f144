#include "framework/UDebug.h"

#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "framework/AndroidDebugger.h"
#include "framework/EditorDebugger.h"

namespace {

using engine::RuntimePlatform;

// Filled once. The desktop players are where the game is authored and tried out, so they share
// the editor's debugger; phones other than Android have none.
const std::map<RuntimePlatform, std::unique_ptr<IDebugger>>& Debuggers() {
    static const auto debuggers = [] {
        std::map<RuntimePlatform, std::unique_ptr<IDebugger>> m;
        m[RuntimePlatform::Android] = std::make_unique<AndroidDebugger>();
        for (RuntimePlatform p : {RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxPlayer,
                                  RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer})
            m[p] = std::make_unique<EditorDebugger>();
        return m;
    }();
    return debuggers;
}

}  // namespace

void UDebug::Debug(std::string_view message, const engine::Object* context) {
    const auto& debuggers = Debuggers();
    auto it = debuggers.find(engine::Application::platform());
    if (it != debuggers.end()) it->second->Debug(message, context);
}
