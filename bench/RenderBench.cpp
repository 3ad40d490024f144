// A full frame of 500 sprites, 50 text labels and 20 particle systems drawn by the SDL device:
// in a window of SDL's offscreen video driver (its OpenGL renderer, on the CPU through Mesa when
// there is no GPU), and on a plain software surface (what --headless screenshots use). The
// frames-per-second counter is the figure to read; the game needs 60 with a wide margin.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/LevelValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "scenes/GameSetup.h"

namespace {

bool withParticles = true;

void BuildScene() {
    using engine::GameObject;
    auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(6.2f);
    Korvo::Strakka::GameSetup::EnsureTold();  // the piece icons' sprites
    const auto& icons = LevelValidator::KnownIcons();
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform().SetPosition({(i % 20) * 0.35f - 3.3f, (i / 20) * 0.45f - 5.5f, 0});
        go->transform().SetLocalRotation(static_cast<float>(i * 7 % 360));
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::SpriteLibrary::Get(icons[i % icons.size()]));
        r->SetDrawSize(engine::Vector2{0.5f, 0.5f});
        r->SetColor({0.5f + (i % 5) * 0.1f, 0.7f, 0.9f, 0.9f});
        r->SetSortingOrder(i % 3);
    }
    for (int i = 0; i < 50; ++i) {
        auto* go = GameObject::Create("Label");
        go->transform().SetPosition({(i % 5) * 1.4f - 2.8f, (i / 5) * 1.1f - 5.f, 0});
        auto* t = go->AddComponent<engine::TextMesh>();
        t->SetText("Level " + std::to_string(i + 1));
        t->SetCharacterSize(0.3f);
        t->SetSortingOrder(5);
    }
    for (int i = 0; withParticles && i < 20; ++i) {
        auto* go = GameObject::Create("Burst");
        go->transform().SetPosition({(i % 4) - 1.5f, (i / 4) - 2.f, 0});
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->SetLooping(true);
        ps->SetBurstInterval(0.3f);
        ps->SetLifetime(0.6f);
        ps->SetBurstCount(12);
        ps->SetSortingOrder(6);
        ps->Play();
    }
}

void RunFrames(benchmark::State& state, engine::Engine& engine, engine::SdlRenderDevice& device) {
    engine.RegisterScene("Bench", BuildScene);
    engine.LoadSceneNow("Bench");
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);  // warm the caches and the particles
    const auto drawnBefore = device.framesDrawn();
    for (auto _ : state) engine.Step(1.0 / 60.0);
    // The particles move every frame, so every frame is drawn (none is skipped as a repeat).
    state.counters["drawn"] =
        static_cast<double>(device.framesDrawn() - drawnBefore) / state.iterations();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cachedTexts"] = static_cast<double>(device.textCache().size());
    state.SetLabel(device.rendererName());
}

void BM_FrameOffscreenDriver(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("the offscreen video driver is not available");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 450, 800, 0);
    {
        engine::Engine engine;
        engine::HeadlessPlatform platform(engine, 450, 800);
        auto device = window ? engine::SdlRenderDevice::ForWindow(window, false) : nullptr;
        if (device) {
            platform.UseRenderDevice(*device);
            RunFrames(state, engine, *device);
        } else {
            state.SkipWithError("no renderer for an offscreen window");
        }
        engine.SetRenderer(nullptr);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FrameOffscreenDriver)->Unit(benchmark::kMillisecond);

// The same scene without its particles: nothing moves, so after the first frame every frame
// repeats the last one: the scene renderer sees that nothing drawn changed and builds nothing.
void BM_IdleFrameOffscreenDriver(benchmark::State& state) {
    withParticles = false;
    BM_FrameOffscreenDriver(state);
    withParticles = true;
}
BENCHMARK(BM_IdleFrameOffscreenDriver)->Unit(benchmark::kMicrosecond);

void BM_FrameSoftwareSurface(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    engine::HeadlessPlatform platform(engine, 450, 800);
    auto device = engine::SdlRenderDevice::Offscreen(450, 800);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    platform.UseRenderDevice(*device);
    RunFrames(state, engine, *device);
}
BENCHMARK(BM_FrameSoftwareSurface)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
