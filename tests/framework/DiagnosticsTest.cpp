/*
 * Checks where debug messages and toasts end up on each platform: the log on desktop, the log and
 * a toast on Android, nowhere on iPhone. On Android a toast goes from the caller to the phone
 * bridge's UI thread and back to the main thread. The tests therefore wait for the UI thread first
 * and then step a frame before they look at what is shown.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Toast.h"
#include "framework/ToastMessage.h"
#include "framework/UDebug.h"
#include "sdk/PhoneBridge.h"
#include "tests/support/TestHarness.h"

using engine::LogLevel;
using engine::RuntimePlatform;
using testing_support::TestHarness;

namespace {

// Record takes this lock because a presenter may be called on a thread other than the test's; the
// stored thread id tells which one it was.
std::mutex shownMutex;
std::vector<std::pair<std::string, std::thread::id>> shown;

void Record(const std::string& text) {
    std::lock_guard lock(shownMutex);
    shown.emplace_back(text, std::this_thread::get_id());
}

class DiagnosticsTest : public ::testing::Test {
  protected:
    // The platform, the presenter and the list outlive a fixture, so they are put back here.
    // Otherwise an Android or iPhone setting would carry over into the next test.
    void TearDown() override {
        engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        sdk::PhoneBridge::SetToastPresenter(nullptr);
        shown.clear();
    }
    ToastMessage* MakeToast() {
        auto* toast = engine::GameObject::Create("Toast")->AddComponent<ToastMessage>();
        h.Step();  // its first frame connects to the phone on Android
        return toast;
    }

    TestHarness h;
    // Declared after h, because members are built in declaration order and the harness has to
    // exist before an object is created.
    engine::GameObject* context = engine::GameObject::Create("Banner");
};

TEST_F(DiagnosticsTest, OnDesktopMessagesGoToTheLogWithTheirContext) {
    MakeToast();
    UDebug::Debug("ad loaded", context);
    UDebug::Debug("no context");
    EXPECT_TRUE(h.log().Contains(LogLevel::Info, "ad loaded (context: Banner)"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Info, "no context"));
    EXPECT_TRUE(engine::Toast::Current().empty());
}

TEST_F(DiagnosticsTest, OnAndroidTheToastIsAskedForOnTheUiThreadAndShownOnTheMainThread) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    // The platform is set before this call, since the toast connects to the phone during its first
    // frame.
    ToastMessage* toast = MakeToast();
    ASSERT_NE(toast->activity(), nullptr);
    UDebug::Debug("ad loaded", context);
    toast->activity()->WaitForUiThread();
    EXPECT_TRUE(h.log().Contains(LogLevel::Info, "ToastMessage: ad loaded - Banner"));
    EXPECT_TRUE(engine::Toast::Current().empty());  // posted back, shown with the next frame
    h.Step();
    EXPECT_EQ(engine::Toast::Current(), "ad loaded - Banner");
}

TEST_F(DiagnosticsTest, TwoQuickToastsEachKeepTheirOwnText) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    sdk::PhoneBridge::SetToastPresenter(&Record);
    ToastMessage* toast = MakeToast();
    toast->ShowToastOnUiThread("first");
    toast->ShowToastOnUiThread("second");
    // Both requests are made before the frame that shows them, so a text kept in one shared place
    // would come out as "second" twice.
    toast->activity()->WaitForUiThread();
    h.Step();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "first");
    EXPECT_EQ(shown[1].first, "second");
    EXPECT_EQ(shown[0].second, std::this_thread::get_id());
}

TEST_F(DiagnosticsTest, PlatformsWithoutADebuggerDropMessagesAndOnlyAndroidToasts) {
    // Made while the platform is still desktop, so the toast has not connected and activity()
    // stays null after the switch.
    ToastMessage* toast = MakeToast();
    engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    UDebug::Debug("dropped", context);
    toast->ShowToastOnUiThread("not here");
    h.Step();
    EXPECT_FALSE(h.log().Contains(LogLevel::Info, "dropped"));
    EXPECT_EQ(toast->activity(), nullptr);
    EXPECT_TRUE(engine::Toast::Current().empty());
}

TEST(PhoneBridgeTest, WorkRunsInOrderOnItsOwnThread) {
    TestHarness h;
    std::vector<int> order;
    std::thread::id uiThread;
    {
        sdk::PhoneBridge bridge(h.engine().dispatcher());
        // i is captured by value because the loop may move on before the work runs. The two locals
        // are captured by reference and read only after the wait and the end of the bridge.
        for (int i = 0; i < 3; ++i)
            bridge.RunOnUiThread([&, i] {
                order.push_back(i);
                uiThread = std::this_thread::get_id();
            });
        bridge.WaitForUiThread();
        EXPECT_FALSE(bridge.IsUiThread());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(uiThread, std::this_thread::get_id());
}

}  // namespace
