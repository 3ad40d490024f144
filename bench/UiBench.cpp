// The UI cost of the busiest screen: a level list of 200 tiles (button, number, icon) in a
// scrolling grid under a header and a popup canvas. Measured: one whole headless frame at rest
// (nothing changed: the frame is not built), the same frame built (layout checks, scroll clamp,
// the canvas walk drawing into the recording device), one raycast of the pointer and the
// "is the pointer over the UI" check the board makes on every press. A frame has 16.7 ms; the
// UI should take well under one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/DrawnState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using engine::RectLayout;
using engine::UiBuilder;

struct LevelListScreen {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    engine::EventSystem* events = nullptr;

    LevelListScreen() {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine = std::make_unique<engine::Engine>(std::make_shared<engine::ManualClock>());
        platform = std::make_unique<engine::HeadlessPlatform>(*engine, 450, 800);
        platform->renderDevice().SetRecording(false);
        engine::Canvas* canvas = UiBuilder::MakeCanvas("Canvas");
        events = UiBuilder::MakeEventSystem();
        UiBuilder::MakeImage(&canvas->transform(), "Background", RectLayout::Fill());
        UiBuilder::MakeText(&canvas->transform(), "Title",
                            {{0, 1}, {1, 1}, {0, -100}, {0, 200}, {0.5f, 0.5f}}, "Levels", 80);
        engine::ScrollRect* list = UiBuilder::MakeScrollView(
            &canvas->transform(), "List", {{0, 0}, {1, 1}, {0, -100}, {-60, -260}, {0.5f, 0.5f}},
            20.f, {220, 220});
        for (int i = 0; i < 200; ++i) {
            engine::Button* tile =
                UiBuilder::MakeButton(&list->content()->transform(), "Tile",
                                      RectLayout::At({0, 0}, {1, 1}), std::to_string(i + 1));
            UiBuilder::MakeImage(&tile->transform(), "Icon", RectLayout::At({0, 40}, {80, 80}))
                ->SetRaycastTarget(false);
        }
        engine::Canvas* popup = UiBuilder::MakeCanvas("Popup", 10);
        UiBuilder::MakeButton(&popup->transform(), "Close", RectLayout::At({400, 800}, {120, 120}));
        engine->Step(1.0 / 60.0);
    }
};

// `built`: a change is counted before each frame, so the frame is built as when the list moves.
void BM_LevelListFrame(benchmark::State& state, bool built) {
    LevelListScreen screen;
    for (auto _ : state) {
        if (built) engine::DrawnState::Changed();
        screen.engine->Step(1.0 / 60.0);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LevelListFrame, at_rest, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelListFrame, built, true)->Unit(benchmark::kMicrosecond);

void BM_RaycastOverList(benchmark::State& state) {
    LevelListScreen screen;
    for (auto _ : state) {
        auto hits = engine::EventSystem::RaycastAll({225, 400});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastOverList)->Unit(benchmark::kMicrosecond);

void BM_IsPointerOverUi(benchmark::State& state) {
    LevelListScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(screen.events->IsPointerOverGameObject());
}
BENCHMARK(BM_IsPointerOverUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
