/*
 * Runs a scene change under a colour fade. LoadLevel() creates the component, whose Awake() builds
 * a canvas and records it as the shared one, and then starts Fade(), which draws on that canvas.
 * The routine raises the overlay's alpha, loads the scene, lowers the alpha and destroys the
 * canvas. The order matters: the canvas must be recorded before Fade() looks it up.
 */
#include "screens/Transition.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace Korvo {
namespace {

// The most recent fade canvas of this engine's run.
struct FadeCanvas {
    // Replaced by each new fade, so it may point to a later canvas than the one a running fade
    // draws on.
    engine::Ref<engine::GameObject> object;
};

engine::Ref<engine::GameObject>& SharedCanvas() {
    return engine::Engine::Current().services().Get<FadeCanvas>().object;
}

}  // namespace

engine::GameObject* Transition::Canvas() {
    return SharedCanvas().get();
}

Transition* Transition::LoadLevel(const std::string& level, float duration, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create("Transition");
    auto* fade = go->AddComponent<Transition>();
    fade->level_ = level;
    fade->StartRoutine(fade->Fade(level, duration, color));
    // The canvas outlives the scene load, and as its child this object does too, so the routine
    // can carry on in the new scene. Destroying the canvas at the end also removes the fade.
    if (engine::GameObject* canvas = Canvas())
        go->transform().SetParent(&canvas->transform(), false);
    return fade;
}

void Transition::Awake() {
    // Above every screen and popup (their canvases sort up to 100); it survives the load it
    // performs.
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("TransitionCanvas", kSortingOrder);
    engine::Object::DontDestroyOnLoad(&canvas->gameObject());
    SharedCanvas() = &canvas->gameObject();
}

float Transition::OverlayAlpha() const {
    return m_overlay ? m_overlay->color().a : 0.f;
}

engine::Routine Transition::Fade(std::string level, float duration, engine::Color color) {
    const float half = duration * 0.5f;
    engine::Stopwatch watch = engine::Stopwatch::StartNew();
    // Kept in a local because the shared entry may be replaced by another fade before this one
    // ends.
    engine::GameObject* canvas = Canvas();
    if (canvas == nullptr) co_return;

    auto sprite = engine::Sprite::Create(engine::TextureFactory::Solid(color), 1.f);
    engine::Image* overlay = engine::UiBuilder::MakeImage(
        &canvas->transform(), "Overlay", engine::RectLayout::Fill(), color.WithAlpha(0.f), sprite);
    overlay->transform().SetSiblingIndex(0);
    m_overlay = overlay;

    auto setAlpha = [this](float a) {
        // The last step usually overshoots: with half at 0.25 and t at 0.26 the ratio is 1.04,
        // which is clamped to 1.
        if (m_overlay) m_overlay->SetColor(m_overlay->color().WithAlpha(std::clamp(a, 0.f, 1.f)));
    };
    // A zero duration still covers the load for one frame.
    for (float t = 0.f; t < half;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        setAlpha(half > 0.f ? t / half : 1.f);
    }
    // Full cover is set and the frame allowed to end before the load starts, so the old scene
    // isn't seen changing.
    setAlpha(1.f);
    co_await engine::EndOfFrame{};

    engine::SceneManager::LoadScene(level);
    co_await engine::NextFrame{};

    for (float t = 0.f; t < half;) {
        t += engine::Time::deltaTime();
        setAlpha(half > 0.f ? 1.f - t / half : 0.f);
        // Waits only if another step follows; the last step falls through to the final alpha of 0.
        if (t < half) co_await engine::NextFrame{};
    }
    setAlpha(0.f);
    co_await engine::EndOfFrame{};

    engine::Log::Info("Transition to " + level + " took " + std::to_string(watch.ElapsedSeconds()) +
                      " s");
    // Clears the shared entry only if it is still this fade's own. A newer fade's canvas must stay
    // reachable through Canvas().
    if (SharedCanvas().get() == canvas) SharedCanvas().reset();
    engine::Object::Destroy(canvas);
}

}  // namespace Korvo
