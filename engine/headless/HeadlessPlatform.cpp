#include "engine/headless/HeadlessPlatform.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Engine& engine, int width, int height) : engine_(engine) {
    engine_.SetScreenSize(width, height);
}

int HeadlessPlatform::Run(int frames, double dt) {
    int done = 0;
    for (; done < frames && !engine_.QuitRequested(); ++done) engine_.Step(dt);
    return done;
}

}  // namespace engine
