// The desktop backend's mapping of SDL events, on SDL's offscreen video driver: window focus,
// minimise and close reach the application callbacks; a mouse press and a real finger each
// become exactly one touch at the right place in the letterboxed view; F11 and Alt+Enter switch
// fullscreen; a gamepad's D-pad, A and B are the arrows, Enter and Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/support/TestHarness.h"

namespace {

std::vector<std::string> calls;

class AppCallbacks : public engine::Component {
  protected:
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        calls.clear();
        engine::SdlOptions options;
        options.audio = false;
        platform = std::make_unique<engine::SdlPlatform>(h.engine(), options);
        ASSERT_TRUE(platform->Open());
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window itself announced
        engine::GameObject::Create("Listener")->AddComponent<AppCallbacks>();
    }
    void TearDown() override { platform.reset(); }

    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(platform->window());
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(platform->window());
        SDL_PushEvent(&e);
    }
    void Frame() {
        platform->PumpEvents();
        h.Step();
    }

    testing_support::TestHarness h{450, 800};
    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, WindowEventsReachTheApplicationCallbacks) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_HIDDEN);  // a second "gone" does not pause twice
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(h.engine().QuitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(h.engine().QuitRequested());
}

TEST_F(SdlPlatformTest, OneMousePressIsOneTouchInTheGamesScreenSpace) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    // The mouse event SDL makes up for a touch is ignored: the finger arrives on its own.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    const engine::Touch t = engine::Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, engine::TouchPhase::Began);
    const engine::Vector2 expected = platform->WindowToScreen({100, 200});
    EXPECT_NEAR(t.position.x, expected.x, 0.5f);
    EXPECT_NEAR(t.position.y, expected.y, 0.5f);
    EXPECT_GT(t.position.y, 400.f) << "window y runs down, the game's screen y runs up";
    Mouse(SDL_MOUSEBUTTONUP, 100, 200);
    Frame();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(SdlPlatformTest, ARealFingerIsATouchAndItsMadeUpMouseIsNot) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    Mouse(SDL_MOUSEBUTTONDOWN, 225, 400, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
}

void Key(SDL_Window* window, Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

TEST_F(SdlPlatformTest, F11AndAltEnterSwitchFullscreenAndAreNotGameKeys) {
    ASSERT_FALSE(platform->fullscreen());
    Key(platform->window(), SDL_KEYDOWN, SDLK_F11);
    Key(platform->window(), SDL_KEYUP, SDLK_F11);
    Frame();
    EXPECT_TRUE(platform->fullscreen());
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::F11));
    Key(platform->window(), SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    Frame();
    EXPECT_FALSE(platform->fullscreen());
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Return)) << "Alt+Enter is no Enter";
    // A plain Enter still is one.
    Key(platform->window(), SDL_KEYDOWN, SDLK_RETURN);
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Return));
}

TEST_F(SdlPlatformTest, AGamepadsDpadAAndBAreTheArrowsEnterAndEscape) {
    // The offscreen window never has the focus, and SDL drops a pad's events while no window of
    // the game has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A virtual gamepad with every standard button, which SDL maps as a game controller.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Frame();  // the platform opens the pad as it arrives
    const struct {
        SDL_GameControllerButton button;
        engine::KeyCode key;
    } cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::KeyCode::DownArrow},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::KeyCode::LeftArrow},
                 {SDL_CONTROLLER_BUTTON_A, engine::KeyCode::Return},
                 {SDL_CONTROLLER_BUTTON_B, engine::KeyCode::Escape}};
    for (const auto& c : cases) {
        SDL_JoystickSetVirtualButton(joystick, c.button, 1);
        SDL_JoystickUpdate();
        Frame();
        EXPECT_TRUE(engine::Input::GetKeyDown(c.key)) << static_cast<int>(c.button);
        SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        SDL_JoystickUpdate();
        Frame();
        EXPECT_TRUE(engine::Input::GetKeyUp(c.key)) << static_cast<int>(c.button);
    }
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace

namespace {

// The sound device opens once the first frame is shown, not before it: until then the silent
// device answers, and a source that played on it cannot stop a voice of the real one.
TEST(SdlPlatformAudioTest, TheSoundDeviceOpensAfterTheFirstFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TestHarness h{450, 800};
    engine::SdlOptions options;
    options.audio = true;
    engine::SdlPlatform platform(h.engine(), options);
    ASSERT_TRUE(platform.Open());
    EXPECT_FALSE(engine::AudioDevice::Current().audible()) << "no device before the first frame";
    const engine::VoiceId early = engine::AudioDevice::Current().Play(
        engine::AudioClip::Create("Early", 44100, 1, std::vector<std::int16_t>(44100, 0)), 1.f,
        true);
    ASSERT_NE(early, 0u);
    platform.RunFrame();
    engine::AudioDevice& device = engine::AudioDevice::Current();
    EXPECT_TRUE(device.audible()) << "SDL's dummy sound driver opened after frame one";
    const engine::VoiceId later = device.Play(
        engine::AudioClip::Create("Later", 44100, 1, std::vector<std::int16_t>(4410, 0)), 1.f,
        true);
    EXPECT_NE(later, early) << "voice ids go on from the silent device's";
    device.Stop(early);
    EXPECT_TRUE(device.IsPlaying(later));
}

}  // namespace
