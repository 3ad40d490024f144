// The game board under a moving finger, and loading a level onto it. Goals: a frame of the
// board while the finger moves across the largest shipped level under 50 us of CPU, with no heap
// allocation per frame once warmed up; GameBoard::Setup under 1 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/DrawingFinger.h"
#include "core/LevelSerializer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "scenes/PuzzleSceneBuilder.h"

namespace {

std::filesystem::path FindAssets() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (std::filesystem::path dir : {std::filesystem::current_path(), exe.parent_path()}) {
        for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "assets" / "Normal.json")) return dir / "assets";
        }
    }
    return "assets";
}

// The level of the normal series with the longest solution path.
Level LargestLevel() {
    std::string text, error;
    const std::filesystem::path file = FindAssets() / "Normal.json";
    if (!LevelSerializer::ReadFile(file.string(), text, error)) {
        engine::Log::Error(error);
        return Level();
    }
    const auto result = LevelSerializer().ParseSeriesText(text, "Normal.json");
    Level best;
    for (const Level& level : result.levels.levels()) {
        if (level.Line().size() > best.Line().size()) best = level;
    }
    return best;
}

struct BoardRig {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> engine;
    PuzzleSceneBuilder::Result scene;
    Level level = LargestLevel();

    explicit BoardRig(bool withInterface = true) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine = std::make_unique<engine::Engine>(clock);
        engine->SetScreenSize(450, 800);
        PuzzleSceneBuilder::Options options;
        options.makeInterface = withInterface;
        options.makeEventSystem = withInterface;
        scene = PuzzleSceneBuilder::Build(*engine, options);
        scene.board->Setup(level);
        Step();
    }
    void Step() {
        clock->Advance(1.0 / 60.0);
        engine->Step(1.0 / 60.0);
    }
    engine::Vector2 Screen(engine::Vector2 world) const {
        return scene.camera->WorldToScreenPoint(world).xy();
    }
    void Push(engine::RawInputEvent::Type type, engine::Vector2 world) {
        engine::RawInputEvent e;
        e.type = type;
        e.position = Screen(world);
        engine->input().Push(e);
    }
};

// range(0): 1 with the scene's interface (event system, hint button), 0 the board alone.
void BM_BoardFrameWhileDrawing(benchmark::State& state) {
    BoardRig rig(state.range(0) != 0);
    GameBoard* board = rig.scene.board;
    // Draw the first half of the solution slowly, then keep the finger circling the board.
    DrawingFinger finger(rig, *board);
    finger.WarmUp(600);
    // Allocations of the frame itself; queueing the event is the input device's work (its
    // queue grows a block now and then) and is counted apart.
    long long inFrame = 0, queueing = 0, frames = 0;
    for (auto _ : state) {
        const long long a0 = g_allocations.load(std::memory_order_relaxed);
        finger.Move();
        const long long a1 = g_allocations.load(std::memory_order_relaxed);
        rig.Step();
        inFrame += g_allocations.load(std::memory_order_relaxed) - a1;
        queueing += a1 - a0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(inFrame) / static_cast<double>(frames);
    state.counters["input_queue_allocs"] =
        static_cast<double>(queueing) / static_cast<double>(frames);
    state.counters["stroke_points"] = static_cast<double>(board->CurrentLinePoints().size());
    state.counters["path_entries"] = static_cast<double>(rig.level.Line().size());
}
BENCHMARK(BM_BoardFrameWhileDrawing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    BoardRig rig;
    for (auto _ : state) {
        rig.scene.board->Setup(rig.level);
        benchmark::ClobberMemory();
        // The old pieces and lines go at the end of the frame, outside the measurement.
        state.PauseTiming();
        rig.Step();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(rig.level.Points().size());
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
