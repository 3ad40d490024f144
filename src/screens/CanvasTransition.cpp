/*
 * Covers the screen with a plain colour while something changes underneath, then removes itself.
 * Create builds the canvas with a transparent image, Start launches the routine with a duration of
 * one second, and Sequence drives the image's alpha frame by frame until it destroys the object.
 */
#include "screens/CanvasTransition.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiBuilder.h"

namespace Korvo {

CanvasTransition* CanvasTransition::Create(engine::Engine& e, engine::Color color) {
    e.BeginBuild();
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("CanvasTransition", 20);
    engine::Image* image = engine::UiBuilder::MakeImage(
        &canvas->transform(), "Cover", engine::RectLayout::Fill(), color.WithAlpha(0.f));
    auto* self = canvas->gameObject().AddComponent<CanvasTransition>();
    self->cover = image;
    e.EndBuild();
    return self;
}

void CanvasTransition::Awake() {
    MyBehaviour::Awake();
    // Without this a scene load in the middle of the fade would destroy the cover along with the
    // old scene.
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void CanvasTransition::Start() {
    MyBehaviour::Start();
    TransitionScene(1.f);
}

void CanvasTransition::TransitionScene(float duration) {
    StartRoutine(Sequence(duration));
}

engine::Routine CanvasTransition::Sequence(float duration) {
    // Each of the three phases lasts half the duration, so a duration of 1 takes about 1.5 seconds
    // in all.
    const float half = duration * 0.5f;
    auto setAlpha = [this](float a) {
        if (cover) cover->SetColor(cover->color().WithAlpha(std::clamp(a, 0.f, 1.f)));
    };
    for (float t = 0.f; t < half;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        setAlpha(half > 0.f ? t / half : 1.f);
    }
    // With a duration of zero neither loop runs, and these direct settings alone cover and uncover
    // the screen.
    setAlpha(1.f);
    co_await engine::WaitForSeconds{half};
    for (float t = 0.f; t < half;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        setAlpha(half > 0.f ? 1.f - t / half : 0.f);
    }
    setAlpha(0.f);
    co_await engine::EndOfFrame{};
    engine::Object::Destroy(&gameObject());
}

}  // namespace Korvo
