#pragma once
// The browser back end: the SDL back end (SDL2 built for the browser draws into the page's
// canvas, plays through Web Audio and reads the mouse and keys) plus what the browser needs
// besides: one frame per animation frame instead of a blocking loop, the canvas kept at the
// window's size and its device pixel ratio, touches read from the page (the first finger is
// touch 0, a second finger is ignored), and the data folder kept in IndexedDB (the page mounts
// /home/web_user/.local/share from it before the game starts: app/web/prelude.js), written back
// after each stored change and when the page is hidden or closed.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlPlatform.h"

struct EmscriptenTouchEvent;
struct EmscriptenUiEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine {

class WebPlatform final : public Platform {
  public:
    // `title` is the page's title while the game runs (the game names it).
    WebPlatform(Engine& engine, std::string title);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Opens the canvas, the renderer and the sound, and starts listening to the page.
    bool Open();
    // Starts the frames, one per animation frame, and returns at once: the page's event loop
    // runs them from then on. `beforeFrame(dt)` runs before each frame's Step.
    void Start(std::function<void(double)> beforeFrame);

    // Writes the data folder back to IndexedDB now (what the page does when hidden or closed).
    void SyncStorage();

    SdlPlatform& sdl() { return sdl_; }
    SceneRenderer& sceneRenderer() override { return sdl_.sceneRenderer(); }
    Vector2 WindowToScreen(Vector2 window) const override { return sdl_.WindowToScreen(window); }
    Vector2 ScreenToWindow(Vector2 screen) const override { return sdl_.ScreenToWindow(screen); }

  private:
    static void Frame(void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnResize(int type, const EmscriptenUiEvent* e, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void FitCanvas();
    void Hidden(bool hidden);

    Engine& engine_;
    SdlPlatform sdl_;
    std::function<void(double)> beforeFrame_;
    long activeTouch_ = -1;  // the page's identifier of the finger that draws, -1 for none
    bool storageDirty_ = false;
    bool hidden_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    friend void PageHidden();
};

}  // namespace engine
