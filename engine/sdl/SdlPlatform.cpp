/*
 * Runs the engine in an SDL window: it opens the window, renderer and sound, turns SDL events into
 * the engine's raw input, and drives the frame loop. Open must succeed before Run or RunFrame,
 * since both use the window and device without checking them. Each frame measures its time step,
 * pumps events, then steps the engine, and Run sleeps when the display does not set the pace.
 * UpdateView keeps the letterboxed view and the window-to-pixel scale that the coordinate
 * conversions share, so it has to run after each change of window size or view shape.
 */
#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Letterbox.h"

namespace engine {
namespace {

// Letters, digits and F1 to F12 are mapped by their distance from the first of the range, so
// KeyCode must keep each of these ranges contiguous and in SDL's order. For example, SDLK_c is
// SDLK_a + 2 and becomes KeyCode::A + 2. Keys without a case give None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        // SDLK_AC_BACK is the Back key of a phone or a multimedia keyboard.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        // The keypad's digits are its arrows and corners whether Num Lock is on or off.
        case SDLK_HOME:
        case SDLK_KP_7:
            return KeyCode::Home;
        case SDLK_END:
        case SDLK_KP_1:
            return KeyCode::End;
        case SDLK_PAGEUP:
        case SDLK_KP_9:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
        case SDLK_KP_3:
            return KeyCode::PageDown;
        case SDLK_LEFT:
        case SDLK_KP_4:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
        case SDLK_KP_6:
            return KeyCode::RightArrow;
        case SDLK_UP:
        case SDLK_KP_8:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
        case SDLK_KP_2:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return KeyCode::Plus;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

// A gamepad plays like the keyboard: the D-pad is the arrows, A (and Start) is Enter, B (and
// Back) is Escape, a shoulder button is Shift.
KeyCode MapControllerButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::LeftShift;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right, while the engine's ids are 0 left, 1 right, 2
// middle, so the number cannot simply be shifted. Side buttons give -1 and PumpEvents ignores
// them.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlPlatform::SdlPlatform(Engine& engine, SdlOptions options)
    : engine_(engine), options_(std::move(options)) {}

// Takes everything down in the reverse order of dependence and also copes with an Open that
// stopped half way. The engine and the global hooks let go first, then the objects they pointed to
// are destroyed, and SDL itself goes last.
SdlPlatform::~SdlPlatform() {
    *alive_ = false;
    // The engine holds a plain pointer to sceneRenderer_, so it must be cleared before that object
    // is destroyed.
    engine_.SetRenderer(nullptr);
    // Another device that was made current in the meantime is left in place.
    if (&AudioDevice::Current() == audio_.get() || &AudioDevice::Current() == &silent_)
        AudioDevice::SetCurrent(nullptr);
    UrlOpener::SetHandler(nullptr);
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    // Closing the sound device calls into SDL, so it has to happen before SDL_Quit.
    audio_.reset();
    // The scene renderer refers to *device_, and the device draws into the window: hence renderer,
    // device, window in this order.
    sceneRenderer_.reset();
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// Returns false after logging when there is no video, no display or no window, and also when the
// render device cannot be made. What was already created stays in the members and is released by
// the destructor. Missing gamepad support or sound does not make it fail.
bool SdlPlatform::Open() {
    // One press is one touch: SDL must not turn touches into mouse events nor the mouse into
    // touches; the engine's input does that mapping itself (left mouse is touch 0).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // "1" asks for linear filtering when textures are scaled. SDL reads this hint as a texture is
    // created, so it is set before the renderer exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // "0" keeps SDL from asking an X11 window manager to switch off its compositor for this
    // window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Set right after SDL_Init so that the destructor calls SDL_Quit even if a later step fails.
    sdlStarted_ = true;
    // With no display SDL falls back to a driver that draws nowhere, and the game would run
    // unseen. Only a driver named on purpose (SDL_VIDEODRIVER, as tests do) may draw nowhere.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy" ||
                   std::string(driver) == "evdev");
    // An empty SDL_VIDEODRIVER counts as not set.
    if (invisible && !(asked && *asked)) {
        Log::Error(
            "No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY leads "
            "to one); run with --headless for a run without a window");
        return false;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    // Gamepads are a convenience: without the subsystem the game still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No gamepad support: ") + SDL_GetError());
    device_ = SdlRenderDevice::ForWindow(window_, options_.vsync);
    if (!device_) return false;
    sceneRenderer_ = std::make_unique<SceneRenderer>(*device_);
    engine_.SetRenderer(sceneRenderer_.get());
    // A new scene is always drawn, even where its first frame looks like the last one.
    engine_.SceneLoaded() += [this, alive = alive_](Scene&) {
        if (*alive && device_) device_->Invalidate();
    };
    // Needs device_ for the output size, and gives the engine its screen size before the first
    // frame.
    UpdateView();
    // The sound device opens once the first frame is shown (OpenAudio): looking for one takes
    // tens of milliseconds (ALSA walks its cards, a sound server is asked), and the first frame
    // plays no sound. Until then the silent device answers.
    AudioDevice::SetCurrent(&silent_);
    // RunFrame acts on this flag after the first step.
    audioPending_ = options_.audio;
    UrlOpener::SetHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    // Turns on SDL_TEXTINPUT events, which PumpEvents passes on as text beside the key events.
    SDL_StartTextInput();
    Log::Info(std::string("Window ") + std::to_string(options_.width) + "x" +
              std::to_string(options_.height) + " with the " + device_->rendererName() +
              " renderer" + (device_->vsync() ? ", vsync" : ""));
    return true;
}

// Fits the view into the output and tells the device and the engine about it. view_ is in output
// pixels, which on a high-DPI screen are finer than the window units SDL uses for the mouse.
void SdlPlatform::UpdateView() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const SDL_Point out = device_->OutputSize();
    // A window 800 units wide with an output of 1600 pixels gives 2. With a width of zero the
    // scale is 1, which avoids dividing by zero here.
    windowToOutput_ = ww > 0 ? static_cast<float>(out.x) / ww : 1.f;
    // The engine's own value is stored, even when negative, because RunFrame compares it with
    // preferredAspect() to notice a change. Storing the replacement from the options would make
    // the two differ on every frame.
    viewAspect_ = engine_.preferredAspect();
    const LetterboxRect v =
        Letterbox(out.x, out.y, viewAspect_ < 0.f ? options_.aspect : viewAspect_);
    view_ = {v.x, v.y, v.width, v.height};
    device_->SetViewport(view_);
    engine_.SetScreenSize(v.width, v.height);
}

// The view in window units, truncated to whole ones: at scale 2, a view_ of 0, 150, 1600, 900
// becomes 0, 75, 800, 450.
SDL_Rect SdlPlatform::view() const {
    const float s = windowToOutput_;
    return {static_cast<int>(view_.x / s), static_cast<int>(view_.y / s),
            static_cast<int>(view_.w / s), static_cast<int>(view_.h / s)};
}

// Goes from window units, with y down from the top, to view pixels, with y up from the bottom of
// the view. With scale 2 and view_ at 0, 150 sized 1600 x 900, the window point (100, 100) gives x
// = 200 and y = 900 - (200 - 150) = 850. Points on the letterbox bars are not clamped, so they
// come out negative or beyond the view's size.
Vector2 SdlPlatform::WindowToScreen(Vector2 p) const {
    const float x = p.x * windowToOutput_ - view_.x;
    const float y = p.y * windowToOutput_ - view_.y;
    return {x, static_cast<float>(view_.h) - y};
}

// The exact inverse of WindowToScreen: with the same numbers, (200, 850) gives y = (900 - 850 +
// 150) / 2 = 100.
Vector2 SdlPlatform::ScreenToWindow(Vector2 p) const {
    return {(p.x + view_.x) / windowToOutput_, (view_.h - p.y + view_.y) / windowToOutput_};
}

// SDL's finger ids can be arbitrary large numbers, so each finger is given a small touch id that
// it keeps until it lifts. Without `allocate`, a finger that is not known gives -1.
int SdlPlatform::FingerSlot(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id, so the first finger down is touch 0 as on a phone.
    int slot = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number; with 0 and 2 in use the result is
    // 1. The break leaves before ++slot, so slot still names the free id.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (const auto& [f, s] : fingers_)
            if (s == slot) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = slot;
    return slot;
}

// Passes focus, pause, size and close changes on to the engine. Focus and pause are separate:
// losing the focus alone does not pause.
void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can bring both events, and the events below also come to a window that
            // was never paused. paused_ makes sure the engine gets one pause and one resume for
            // each such period.
            if (!paused_) {
                paused_ = true;
                engine_.SendApplicationPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be gone: the next frame is drawn even if unchanged.
            device_->Invalidate();
            if (paused_) {
                paused_ = false;
                engine_.SendApplicationPause(false);
            }
            break;
        // SDL sends SIZE_CHANGED for any change of size and RESIZED as well when the change came
        // from outside the program. Handling both repeats the work but gives the same view.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateView();
            device_->Invalidate();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine_.RequestQuit();
            break;
        default:
            break;
    }
}

// Empties SDL's queue into the engine's input state, in the order the events arrived. An event
// that maps to nothing leaves the switch before Push, so the engine sees only input it has a code
// for.
void SdlPlatform::PumpEvents() {
    InputState& input = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        RawInputEvent r;
        switch (e.type) {
            case SDL_QUIT:
                engine_.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Mouse events that SDL made out of touches are dropped here too, so that one
                // press is not counted twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int b = MouseButton(e.button.button);
                if (b < 0) break;
                r.type = e.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::Type::MouseDown
                                                       : RawInputEvent::Type::MouseUp;
                r.id = b;
                r.position = WindowToScreen(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                input.Push(std::move(r));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                r.type = RawInputEvent::Type::MouseMove;
                r.position = WindowToScreen(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                input.Push(std::move(r));
                break;
            case SDL_MOUSEWHEEL:
                r.type = RawInputEvent::Type::Wheel;
                // For the wheel, position carries the scroll amounts and not a place, so it is not
                // converted to screen coordinates.
                r.position = {e.wheel.preciseX, e.wheel.preciseY};
                input.Push(std::move(r));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!options_.fingers) break;
                // Only a finger going down gets a new id. Moves and lifts of a finger whose start
                // was not seen give -1 and are ignored.
                const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                r.type = e.type == SDL_FINGERDOWN ? RawInputEvent::Type::TouchDown
                         : e.type == SDL_FINGERUP ? RawInputEvent::Type::TouchUp
                                                  : RawInputEvent::Type::TouchMove;
                r.id = slot;
                // SDL reports fingers as fractions of the window, 0 to 1, so they are scaled to
                // window units before the conversion.
                r.position = WindowToScreen({e.tfinger.x * ww, e.tfinger.y * wh});
                // Frees the id for the next finger; r.id already holds it for this last event.
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                input.Push(std::move(r));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Checked before the mapping, so the Enter of Alt+Enter does not reach the game as
                // a key press.
                if (e.type == SDL_KEYDOWN && !e.key.repeat && IsFullscreenToggle(e.key.keysym)) {
                    ToggleFullscreen();
                    break;
                }
                // Auto-repeat is left out: a held key is one KeyDown until its KeyUp. Repeats of
                // the fullscreen keys end here too, so holding them switches only once.
                if (e.key.repeat) break;
                r.key = MapKey(e.key.keysym.sym);
                if (r.key == KeyCode::None) break;
                r.type = e.type == SDL_KEYDOWN ? RawInputEvent::Type::KeyDown
                                               : RawInputEvent::Type::KeyUp;
                input.Push(std::move(r));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_IsGameController(e.cdevice.which)) {
                    if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                        // In the ADDED event `which` is a device index, while in the REMOVED event
                        // it is an instance id. The map is keyed by instance id so that removal
                        // finds the right gamepad.
                        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                        Log::Info(std::string("Gamepad: ") + (SDL_GameControllerName(c)
                                                                  ? SDL_GameControllerName(c)
                                                                  : "unnamed"));
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A device that was never opened as a gamepad is not in the map and needs no
                // closing.
                if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                    SDL_GameControllerClose(it->second);
                    controllers_.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // The event's gamepad id is not used: all connected gamepads press the same keys.
                r.key = MapControllerButton(e.cbutton.button);
                if (r.key == KeyCode::None) break;
                r.type = e.type == SDL_CONTROLLERBUTTONDOWN ? RawInputEvent::Type::KeyDown
                                                            : RawInputEvent::Type::KeyUp;
                input.Push(std::move(r));
                break;
            case SDL_TEXTINPUT:
                r.type = RawInputEvent::Type::Text;
                r.text = e.text.text;
                input.Push(std::move(r));
                break;
            default:
                break;
        }
    }
}

// F11, or either Enter key with either Alt held.
bool SdlPlatform::IsFullscreenToggle(const SDL_Keysym& key) {
    const bool altEnter =
        (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
    return key.sym == SDLK_F11 || altEnter;
}

void SdlPlatform::ToggleFullscreen() {
    // Desktop fullscreen keeps the screen's mode: the window just covers it, and the view is
    // letterboxed inside as in any other window size.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // `full` is the state before the switch, so the call asks for the opposite. On failure the
    // window and the view stay as they were.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // The view is refitted at once instead of waiting for the size event.
    UpdateView();
    device_->Invalidate();
    Log::Info(full ? "Windowed" : "Fullscreen");
}

bool SdlPlatform::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Runs frames until a quit is requested or the frame limit is reached; a negative maxFrames means
// no limit. The limit is compared with frames_, which counts from the creation of this object, so
// a second call goes on from the first one's total. That total is also the return value.
int SdlPlatform::Run(int maxFrames, const std::function<void(double)>& beforeFrame) {
    while (maxFrames < 0 || frames_ < maxFrames) {
        if (!RunFrame(beforeFrame)) break;
        // Without vsync (software and offscreen renderers), or when the frame repeated the last
        // one and was not presented (nothing waited for the display), keep to the target rate.
        const int target = engine_.targetFrameRate() > 0 ? engine_.targetFrameRate() : 60;
        if (!device_->vsync() || !engine_.vsync() || !device_->presentedLastFrame()) {
            // lastCounter_ was set at the start of this frame, so `spent` covers events,
            // beforeFrame and the step. At 60 frames a second a frame that took 4 ms leaves 16.7 -
            // 4 = 12.7 ms, and the cast makes that a delay of 12 ms. A frame that overran is
            // followed by the next at once.
            const double spent = (SDL_GetPerformanceCounter() - lastCounter_) / Frequency();
            const double wait = 1.0 / target - spent;
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    // scripts/measure-web compares this with the browser's.
    if (std::getenv("STRAKKA_FRAME_STATS"))
        Log::Info("Frame work: " + std::to_string(MeanFrameWork() * 1000.0) + " ms a frame");
    return frames_;
}

// The mean time in seconds of the engine's steps since the last call, then starts counting afresh.
// Without any frame it returns 0 instead of dividing by zero.
double SdlPlatform::MeanFrameWork() {
    const double mean = workFrames_ > 0 ? workSeconds_ / workFrames_ : 0.0;
    workSeconds_ = 0.0;
    workFrames_ = 0;
    return mean;
}

// Counter ticks per second, as a double so that dividing tick counts by it keeps the fraction.
double SdlPlatform::Frequency() {
    return static_cast<double>(SDL_GetPerformanceFrequency());
}

// One turn of the loop; false means that a quit was requested and the engine was not stepped.
// beforeFrame is optional and gets the same time step as the engine, after the input has been
// pumped.
bool SdlPlatform::RunFrame(const std::function<void(double)>& beforeFrame) {
    if (lastCounter_ == 0) lastCounter_ = SDL_GetPerformanceCounter();
    if (frames_ > 0) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger, a hidden tab) must not jump the game far
        // ahead.
        const double measured = std::min(0.25, (now - lastCounter_) / Frequency());
        // Updated even when fixedDt replaces the measured step, because Run bases its waiting on
        // it.
        lastCounter_ = now;
        dt_ = options_.fixedDt.value_or(measured);
    } else {
        // The first frame has no earlier one to measure from, so it counts as a sixtieth of a
        // second.
        dt_ = options_.fixedDt.value_or(1.0 / 60.0);
    }
    // Catches a quit requested during the previous step; the second check catches one that came
    // with the events just pumped.
    if (engine_.QuitRequested()) return false;
    PumpEvents();
    if (engine_.QuitRequested()) return false;
    // A scene that asked for another view shape (the editor fills the window) gets it now.
    if (engine_.preferredAspect() != viewAspect_) UpdateView();
    if (beforeFrame) beforeFrame(dt_);
    const Uint64 workStart = SDL_GetPerformanceCounter();
    engine_.Step(dt_);
    // Only the step is timed: event handling, beforeFrame and Run's waiting stay out of the mean.
    workSeconds_ += (SDL_GetPerformanceCounter() - workStart) / Frequency();
    ++workFrames_;
    ++frames_;
    // The moment the player first sees the game (scripts/measure-startup times it).
    if (frames_ == 1) Log::Info("First frame shown");
    // Comes after the first step, so the search for a sound device does not hold back the first
    // picture.
    if (audioPending_) OpenAudio();
    return true;
}

// Swaps the silent device for a real one. The flag is cleared first, so there is one attempt only;
// if it fails, the silent device stays current.
void SdlPlatform::OpenAudio() {
    audioPending_ = false;
    // Numbering goes on where the silent device stopped, so an id it handed out cannot match a
    // voice of the new device.
    audio_ = SdlAudioDevice::Open(silent_.nextVoice());
    if (!audio_) return;
    silent_.StopAll();
    AudioDevice::SetCurrent(audio_.get());
}

}  // namespace engine
