#include "framework/ToastMessage.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void ToastMessage::Start() {
    if (engine::Application::platform() == engine::RuntimePlatform::Android) ConnectActivity();
}

void ToastMessage::ConnectActivity() {
    if (!_currentActivity)
        _currentActivity =
            std::make_unique<sdk::PhoneBridge>(engine::Engine::Current().dispatcher());
}

void ToastMessage::ShowToastOnUiThread(const std::string& text) {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
    ConnectActivity();  // a request before the first frame still finds the activity
    _toastString = text;
    sdk::PhoneBridge* activity = _currentActivity.get();
    // Each request carries its own copy of the text: a second toast asked for before the first
    // ran must neither race with the UI thread nor replace the first one's text.
    activity->RunOnUiThread([activity, text] { ShowToast(*activity, text); });
}

void ToastMessage::ShowToast(sdk::PhoneBridge& activity, const std::string& text) {
    engine::Log::Info("ToastMessage: " + text);
    activity.ShowToast(text);
}
