#include "framework/AndroidDebugger.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/ToastMessage.h"

void AndroidDebugger::Debug(std::string_view message, const engine::Object* context) {
    std::string text(message);
    if (context) text += " - " + context->name();
    if (ToastMessage* toast = ToastMessage::Instance()) {
        toast->ShowToastOnUiThread(text);
    } else {
        // No toast component in this run: keep the message in the log rather than lose it.
        engine::Log::Info(text);
    }
}
