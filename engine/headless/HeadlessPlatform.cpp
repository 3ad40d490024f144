#include "engine/headless/HeadlessPlatform.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Engine& engine, int width, int height)
    : engine_(engine), view_{0, 0, width, height} {
    engine_.SetScreenSize(width, height);
    engine_.SetRenderer(&sceneRenderer_);
    AudioDevice::SetCurrent(&audioDevice_);
}

HeadlessPlatform::~HeadlessPlatform() {
    if (&AudioDevice::Current() == &audioDevice_) AudioDevice::SetCurrent(nullptr);
    engine_.SetRenderer(nullptr);
}

void HeadlessPlatform::SetWindow(int width, int height, float aspect) {
    view_ = Letterbox(width, height, aspect);
    engine_.SetScreenSize(view_.width, view_.height);
}

Vector2 HeadlessPlatform::WindowToScreen(Vector2 p) const {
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
