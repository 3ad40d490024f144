// Engine frame costs: a scene of active components each with an Update and a waiting routine,
// point queries over colliders, and a frame full of tweens. Figures are per component, per
// collider query and per tween, with a ManualClock so no time is spent sleeping.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts frames and, in a routine, waits: half of them on seconds, half on a condition.
class Worker final : public engine::Component {
  public:
    explicit Worker(bool waitOnSeconds) : waitOnSeconds_(waitOnSeconds) {}
    int frames = 0;
    int wakes = 0;

  protected:
    void Start() override { StartRoutine(waitOnSeconds_ ? Timer() : Watch()); }
    void Update() override { ++frames; }

  private:
    engine::Routine Timer() {
        for (;;) {
            co_await engine::WaitForSeconds{0.5f};
            ++wakes;
        }
    }
    engine::Routine Watch() {
        for (;;) {
            co_await engine::WaitUntil{[this] { return frames % 30 == 0; }};
            ++wakes;
        }
    }
    bool waitOnSeconds_;
};

struct Headless {
    Headless() : engine(std::make_shared<engine::ManualClock>()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
    }
    engine::Engine engine;
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Headless h;
    for (int i = 0; i < n; ++i)
        engine::GameObject::Create("worker")->AddComponent<Worker>(i % 2 == 0);
    h.engine.Step(kFrame);  // Start runs and the routines begin waiting
    for (auto _ : state) h.engine.Step(kFrame);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Headless h;
    // A 10 x 10 grid of discs, as a board of pieces; the query point sits on one of them.
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("piece");
        go->SetLayer(9);
        go->transform().SetPosition(
            {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0.f});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    }
    h.engine.Step(kFrame);
    const engine::Vector2 point{0.55f, 0.45f};
    std::size_t hits = 0;
    for (auto _ : state) {
        auto found = engine::Physics2D::OverlapPointAll(point, 1 << 9);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    if (hits == 0) state.SkipWithError("the query found no collider");
}
BENCHMARK(BM_OverlapPointAll)->Arg(100)->Unit(benchmark::kNanosecond);

void BM_FrameWithTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Headless h;
    std::vector<float> values(static_cast<std::size_t>(n));
    std::vector<engine::Tween::Ptr> tweens;
    auto refill = [&] {
        tweens.clear();
        for (int i = 0; i < n; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            tweens.push_back(engine::Tween::Float(0.f, 1.f, 1000.f, [v](float x) { *v = x; }));
        }
    };
    refill();
    h.engine.Step(kFrame);
    for (auto _ : state) h.engine.Step(kFrame);
    benchmark::DoNotOptimize(values.data());
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
