#include "engine/headless/HeadlessPlatform.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Engine& engine, int width, int height) : engine_(engine) {
    engine_.SetScreenSize(width, height);
    engine_.SetRenderer(&sceneRenderer_);
    AudioDevice::SetCurrent(&audioDevice_);
}

HeadlessPlatform::~HeadlessPlatform() {
    if (&AudioDevice::Current() == &audioDevice_) AudioDevice::SetCurrent(nullptr);
    engine_.SetRenderer(nullptr);
}

int HeadlessPlatform::Run(int frames, double dt) {
    int done = 0;
    for (; done < frames && !engine_.QuitRequested(); ++done) engine_.Step(dt);
    return done;
}

}  // namespace engine
