/*
 * Connects a null audio device, a scene renderer and a screen size to an engine, and steps it
 * without a real window. The destructor still calls the engine, so the engine must outlive this
 * object.
 */
#include "engine/headless/HeadlessPlatform.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Engine& engine, int width, int height)
    : engine_(engine), view_{0, 0, width, height} {
    engine_.SetScreenSize(width, height);
    engine_.SetRenderer(&sceneRenderer_);
    AudioDevice::SetCurrent(&audioDevice_);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Another device may have become current since; that one stays.
    if (&AudioDevice::Current() == &audioDevice_) AudioDevice::SetCurrent(nullptr);
    engine_.SetRenderer(nullptr);
}

void HeadlessPlatform::SetWindow(int width, int height, float aspect) {
    windowWidth_ = width;
    windowHeight_ = height;
    aspect_ = aspect;
    viewAspect_ = engine_.preferredAspect();
    // A negative preferred aspect means the scene set none.
    view_ = Letterbox(width, height, viewAspect_ < 0.f ? aspect_ : viewAspect_);
    engine_.SetScreenSize(view_.width, view_.height);
}

bool HeadlessPlatform::RefreshView() {
    // windowWidth_ stays 0 until SetWindow() is called, so a fixed-size screen is left alone.
    if (windowWidth_ <= 0 || engine_.preferredAspect() == viewAspect_) return false;
    SetWindow(windowWidth_, windowHeight_, aspect_);
    return true;
}

Vector2 HeadlessPlatform::WindowToScreen(Vector2 p) const {
    // With a view 800 high starting at y 100, window y 150 becomes 800 - 50 = 750.
    return {p.x - view_.x, static_cast<float>(view_.height) - (p.y - view_.y)};
}

Vector2 HeadlessPlatform::ScreenToWindow(Vector2 p) const {
    return {p.x + view_.x, static_cast<float>(view_.height) - p.y + view_.y};
}

int HeadlessPlatform::Run(int frames, double dt) {
    int done = 0;
    for (; done < frames && !engine_.QuitRequested(); ++done) engine_.Step(dt);
    return done;
}

}  // namespace engine
