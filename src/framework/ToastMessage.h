#pragma once
// Shows diagnostic messages as phone toasts on Android: the request goes to the phone's UI
// thread, which hands the toast to the screen. One instance for the whole run.
#include <memory>
#include <string>

#include "framework/Singleton.h"
#include "sdk/PhoneBridge.h"

class ToastMessage final : public Singleton<ToastMessage> {
  public:
    // Android only: shows `text` as a short toast.
    void ShowToastOnUiThread(const std::string& text);
    // The phone's activity; null until the first frame, and on other platforms.
    sdk::PhoneBridge* activity() const { return _currentActivity.get(); }

  protected:
    void Start() override;

  private:
    void ConnectActivity();
    // Runs on the UI thread: the text travels with the request.
    static void ShowToast(sdk::PhoneBridge& activity, const std::string& text);

    // The latest text asked for (main thread only).
    std::string _toastString;
    std::string _input;
    std::unique_ptr<sdk::PhoneBridge> _currentActivity;
};
