// The menu side of the game as the binary builds it. Goals: the level list of every shipped level
// (300 normal and 60 special tiles) built under 20 ms when the player first opens it; a frame of
// the menu while a finger scrolls the list under 0.3 ms with no heap allocation once warmed up;
// the builds of "Menu" and "Main" (what a scene change does under the fade's cover) under 16 ms
// each, so no frame stalls longer than that. And the list at rest: a frame of it, drawn by the SDL
// device on its software surface, builds nothing and allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/EngineRig.h"
#include "engine/core/Clock.h"
#include "engine/core/DrawnState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSetup.h"
#include "screens/FigureThumbnails.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuUIManager.h"

namespace {

using Korvo::Strakka::Menu::LevelsPanel;
using Korvo::Strakka::Menu::UIManager;

struct MenuRig : EngineRig {
    MenuRig() : EngineRig("strakka-bench-menu") {
        Korvo::Strakka::GameSetup::TellEngine();
        engine->SetScreenSize(450, 800);
        Korvo::Strakka::RegisterGameScenes({});
        // A player halfway through: every kind of tile is in the list.
        PrefManager::SetInt("FirstOpen", 0);
        PrefManager::SetInt("Normal_Level_Complete", 150);
        PrefManager::SetInt("Special_Level_Complete", 20);
        Enter("Menu");
    }
    void Enter(const char* scene) {
        engine->LoadSceneNow(scene);
        Step();
    }
    LevelsPanel* List() const { return UIManager::Instance()->LevelsPanel(); }
    void Touch(engine::RawInputEvent::Type type, engine::Vector2 screen) {
        engine::RawInputEvent e;
        e.type = type;
        e.position = screen;
        engine->input().Push(e);
    }
};

// Times one frame per iteration, after `before` (a finger's move, say); returns the heap
// allocations per frame.
template <class F>
double TimeFrames(benchmark::State& state, EngineRig& rig, F&& before) {
    long long inFrame = 0, frames = 0;
    for (auto _ : state) {
        before();
        const long long was = g_allocations.load(std::memory_order_relaxed);
        rig.TimedStep();
        inFrame += g_allocations.load(std::memory_order_relaxed) - was;
        ++frames;
    }
    return frames ? static_cast<double>(inFrame) / static_cast<double>(frames) : 0.0;
}

// `firstTime`: the figure pictures of the 170 solved tiles are painted too, as on the first
// visit of a run; otherwise they are the ones kept from before. The goal is under 20 ms.
void BM_BuildLevelList(benchmark::State& state, bool firstTime) {
    MenuRig rig;
    std::size_t tiles = 0;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Enter("Menu");
        if (firstTime) Korvo::Strakka::FigureThumbnails::Clear();
        const int before = Korvo::Strakka::FigureThumbnails::Painted();
        state.ResumeTiming();
        // The Levels button: the tiles are made as the panel first shows, then laid out.
        rig.List()->Show(false, nullptr);
        rig.Step();
        tiles = rig.List()->Tiles().size();
        painted = Korvo::Strakka::FigureThumbnails::Painted() - before;
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["pictures_painted"] = static_cast<double>(painted);
}
BENCHMARK_CAPTURE(BM_BuildLevelList, first_visit, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildLevelList, pictures_kept, false)->Unit(benchmark::kMillisecond);

// With `realInterfaces` the connection watch reads /sys/class/net for real, which it does once a
// second (the read allocates: std::filesystem); otherwise the --network override answers, and
// what is left is the game's own frame.
void BM_MenuFrameScrollingTheList(benchmark::State& state, bool realInterfaces) {
    // The override belongs to the engine run: set once the rig's engine exists.
    MenuRig rig;
    if (!realInterfaces) engine::NetworkProbe::SetOverride(engine::NetworkState{true, true, false});
    rig.List()->Show(false, nullptr);
    rig.Step();
    // A finger on the list that drags down and up again, 6 px a frame.
    const float x = 225.f;
    float y = 300.f, dy = 6.f;
    rig.Touch(engine::RawInputEvent::Type::TouchDown, {x, y});
    auto move = [&] {
        y += dy;
        if (y > 600.f || y < 200.f) dy = -dy;
        rig.Touch(engine::RawInputEvent::Type::TouchMove, {x, y});
    };
    for (int i = 0; i < 300; ++i) {
        move();
        rig.Step();
    }
    const int paintedBefore = Korvo::Strakka::FigureThumbnails::Painted();
    state.counters["allocs_per_frame"] = TimeFrames(state, rig, move);
    state.counters["tiles"] = static_cast<double>(rig.List()->Tiles().size());
    // Scrolling shows pictures already painted; it never paints one.
    state.counters["pictures_painted"] =
        static_cast<double>(Korvo::Strakka::FigureThumbnails::Painted() - paintedBefore);
    engine::NetworkProbe::SetOverride(std::nullopt);
}
BENCHMARK_CAPTURE(BM_MenuFrameScrollingTheList, network_override, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrameScrollingTheList, real_interfaces, true)
    ->Unit(benchmark::kMicrosecond);

// A frame of the level list nobody touches, once its next tile has stopped breathing, drawn by
// the SDL device on a 450x800 software surface as a window would be. `buildEachFrame` counts a
// change every frame, so each frame is built (the canvases walked, the calls recorded) and
// compared with the last, which is what every idle frame cost before the scene renderer knew
// when nothing had changed.
void BM_LevelListIdleFrame(benchmark::State& state, bool buildEachFrame) {
    MenuRig rig;
    engine::NetworkProbe::SetOverride(engine::NetworkState{true, true, false});
    auto device = engine::SdlRenderDevice::Offscreen(450, 800);
    if (!device) {
        state.SkipWithError("no software surface");
        return;
    }
    engine::SceneRenderer renderer(*device);
    rig.engine->SetRenderer(&renderer);
    rig.List()->Show(false, nullptr);
    for (int i = 0; i < 600; ++i) rig.Step();  // ten seconds: the pulse is over
    const std::int64_t built = renderer.framesDrawn();
    const std::uint64_t drawn = device->framesDrawn();
    state.counters["allocs_per_frame"] = TimeFrames(state, rig, [buildEachFrame] {
        if (buildEachFrame) engine::DrawnState::Changed();
    });
    const double n = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["built_per_frame"] = static_cast<double>(renderer.framesDrawn() - built) / n;
    state.counters["drawn_per_frame"] = static_cast<double>(device->framesDrawn() - drawn) / n;
    rig.engine->SetRenderer(nullptr);
    engine::NetworkProbe::SetOverride(std::nullopt);
}
BENCHMARK_CAPTURE(BM_LevelListIdleFrame, at_rest, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelListIdleFrame, built_each_frame, true)->Unit(benchmark::kMicrosecond);

// The frame that loads a scene: the old one goes, the new one is built and runs its first frame.
void BM_SceneBuild(benchmark::State& state, const char* scene) {
    MenuRig rig;
    LoadGameDetails request;
    request.SetLevelId("Normal");
    request.SetLevel(150);
    Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(request);
    for (auto _ : state) rig.Enter(scene);
}
BENCHMARK_CAPTURE(BM_SceneBuild, Menu, "Menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Main, "Main")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
