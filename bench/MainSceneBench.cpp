// The game scene "Main" as the binary builds it (managers, board, the gameplay panel with its
// buttons, title and bonus timer, the level-complete panel and the screen director, level
// manager) on the largest shipped level. Goals: a frame of game logic while the finger moves
// with the whole panel on screen under 10 us of CPU with no heap allocation per frame once warmed
// up; LevelManager::LoadLevel (analytics line, stored load count, board rebuilt) under 1 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/DrawingFinger.h"
#include "bench/EngineRig.h"
#include "bench/LatticeFigure.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "scenes/MainScene.h"
#include "screens/GamePlayPanel.h"
#include "sdk/AnalyticsService.h"

namespace {

using Korvo::Strakka::Game::LevelManager;

// The number of the normal level with the longest solution path.
int LargestLevelNo() {
    const Levels* normal = ResourceManager::NormalLevel();
    int best = 1;
    std::size_t length = 0;
    for (const Level& level : normal ? normal->levels() : std::vector<Level>{}) {
        if (level.Line().size() > length) {
            length = level.Line().size();
            best = level.LevelNo();
        }
    }
    return best;
}

struct MainRig : EngineRig {
    PuzzleSceneBuilder::Result scene;

    explicit MainRig(bool realInterfaces = true) : EngineRig("strakka-bench-main") {
        if (!realInterfaces) {
            engine::NetworkProbe::SetOverride(engine::NetworkState{true, true, false});
        }
        engine->SetScreenSize(450, 800);
        Korvo::Strakka::GameServices services;
        services.analytics = std::make_shared<sdk::AnalyticsService>(data / "analytics.jsonl");
        Korvo::Strakka::MainScene::Register(services);
        LoadGameDetails request;
        request.SetLevelId("Normal");
        request.SetLevel(1);
        Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(request);
        engine->LoadSceneNow(Korvo::Strakka::MainScene::kName);
        Step();
        LevelManager::Instance()->LoadLevel(LargestLevelNo(), "");
        Step();
        scene.board = engine::FindObjectOfType<GameBoard>();
        scene.camera = engine::Camera::main();
    }
    void Push(engine::RawInputEvent::Type type, engine::Vector2 world) {
        engine::RawInputEvent e;
        e.type = type;
        e.position = scene.camera->WorldToScreenPoint(world).xy();
        engine->input().Push(e);
    }
};

// Arg 0: the network as the --network override gives it (the frame's own logic); arg 1:
// the connection watch reading the machine's interfaces once a second, which allocates.
void BM_MainFrameWhileDrawing(benchmark::State& state) {
    MainRig rig(state.range(0) != 0);
    GameBoard* board = rig.scene.board;
    DrawingFinger finger(rig, *board);
    finger.WarmUp(600);
    long long inFrame = 0, frames = 0;
    for (auto _ : state) {
        finger.Move();
        const long long before = g_allocations.load(std::memory_order_relaxed);
        rig.TimedStep();
        inFrame += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(inFrame) / static_cast<double>(frames) : 0.0;
    state.counters["path_entries"] = static_cast<double>(board->Level().Line().size());
    const auto* panel = engine::FindObjectOfType<Korvo::Strakka::Game::GamePlayPanel>();
    state.counters["panel_shown"] = panel && panel->Showing() ? 1.0 : 0.0;
}
BENCHMARK(BM_MainFrameWhileDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A drawn frame of the level screen while the finger drags, through the SDL device on its
// software surface (its drawing is CPU time here): arg 0 the figure (0: level 1, a triangle;
// 1: a dense 7x7 lattice, 49 points and 144 segments), arg 1 whether the board and the faint
// figure are kept as one layer (1, the game's setting) or drawn quad by quad (0).
void BM_DrawnFrameWhileDragging(benchmark::State& state) {
    MainRig rig;
    auto device = engine::SdlRenderDevice::Offscreen(450, 800);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::SceneRenderer renderer(*device);
    rig.engine->SetRenderer(&renderer);
    if (state.range(0) == 0) {
        LevelManager::Instance()->LoadLevel(1, "");
    } else {
        rig.scene.board->Setup(LatticeFigure(6));
    }
    rig.Step();
    if (state.range(1) == 0) rig.scene.camera->SetCachedLayerBelow(std::nullopt);
    GameBoard* board = rig.scene.board;
    DrawingFinger finger(rig, *board);
    finger.WarmUp(60);
    const auto paints = device->layerPaints();
    const auto repeats = device->layerRepeats();
    const auto drawn = device->framesDrawn();
    const auto partial = device->partialFrames();
    const auto calls = device->drawCalls();
    for (auto _ : state) {
        finger.Move();
        rig.TimedStep();
    }
    const double frames = static_cast<double>(device->framesDrawn() - drawn);
    state.counters["frames_drawn"] = frames;
    state.counters["layer_paints_per_frame"] =
        frames > 0 ? static_cast<double>(device->layerPaints() - paints) / frames : 0.0;
    state.counters["layer_repeats_per_frame"] =
        frames > 0 ? static_cast<double>(device->layerRepeats() - repeats) / frames : 0.0;
    state.counters["partial_frames"] = static_cast<double>(device->partialFrames() - partial);
    state.counters["draw_calls_per_frame"] =
        frames > 0 ? static_cast<double>(device->drawCalls() - calls) / frames : 0.0;
    state.counters["segments"] = static_cast<double>(board->Level().Line().size() - 1);
    rig.engine->SetRenderer(nullptr);
}
BENCHMARK(BM_DrawnFrameWhileDragging)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    MainRig rig;
    LevelManager* manager = LevelManager::Instance();
    const int level = LargestLevelNo();
    for (auto _ : state) {
        manager->LoadLevel(level, "Restart");
        state.PauseTiming();
        rig.Step();  // the old pieces go at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
