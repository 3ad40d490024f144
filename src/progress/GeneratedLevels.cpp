/*
 * Makes the endless and daily levels and hands out finished ones from a store keyed by series and
 * number. A request needs the makers first, built once from the shipped series through a future,
 * and then a job, run by the worker or directly in Get. Prefetch submits jobs and Pump drives the
 * worker, while Get takes over a job the worker has or makes its own. Requests that find the
 * shipped series not loaded are refused, and a later one tries again.
 */
#include "progress/GeneratedLevels.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka {

GeneratedLevels& GeneratedLevels::Current() {
    return engine::Engine::Current().services().Get<GeneratedLevels>();
}

bool GeneratedLevels::IsValidNumber(std::string_view levelId, int number) {
    if (levelId == EndlessId) return number >= 1;
    if (levelId == DailyId) return DailyPuzzle::IsValid(DailyPuzzle::FromNumber(number));
    return false;
}

// "Endless" and 12 give "Endless:12". The made levels and the worker's jobs share this key, so the
// two must agree on it.
std::string GeneratedLevels::Key(std::string_view levelId, int number) {
    return std::string(levelId) + ":" + std::to_string(number);
}

ILevelWorker& GeneratedLevels::Worker() {
    if (!_worker) {
#ifdef __EMSCRIPTEN__
        _worker = std::make_unique<SlicedLevelWorker>();
#else
        _worker = std::make_unique<ThreadLevelWorker>();
#endif
    }
    return *_worker;
}

bool GeneratedLevels::StartMakers() {
    if (_makers || _setup.valid()) return true;
    // A failed set-up leaves neither makers nor a valid future, so this flag is what stops it from
    // being started again.
    if (_makersFailed) return false;
    const Levels* normal = ResourceManager::NormalLevel();
    const Levels* special = ResourceManager::SpecialLevel();
    if (normal == nullptr || special == nullptr) {
        engine::Log::Error(
            "GeneratedLevels: the shipped series are not loaded, so no level can be made");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // Without threads the set-up runs when first needed, on the main thread.
    constexpr auto policy = std::launch::deferred;
#else
    constexpr auto policy = std::launch::async;
#endif
    _setup = std::async(policy, [normal = normal->levels(), special = special->levels()] {
        return std::make_shared<const Makers>(
            Makers{EndlessSeries(normal, special), DailyPuzzle(normal, special)});
    });
    return true;
}

const GeneratedLevels::Makers* GeneratedLevels::ReadyMakers(bool wait) {
    if (_makers) return _makers.get();
    if (!StartMakers()) return nullptr;
    // A zero wait polls without blocking. A deferred set-up never reports ready here, so only a
    // waiting call runs it.
    if (!wait && _setup.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    try {
        // Taking the result empties the future and rethrows here what the set-up threw.
        _makers = _setup.get();
    } catch (const std::runtime_error& e) {
        // Only a broken figure library gets here; every made level is refused then.
        engine::Log::Error(std::string("GeneratedLevels: ") + e.what());
        _makersFailed = true;
    }
    return _makers.get();
}

std::optional<LevelJob> GeneratedLevels::Start(const Makers& makers, std::string_view levelId,
                                               int number) {
    if (levelId == EndlessId) return makers.endless.Start(number, _cache);
    return makers.daily.Start(DailyPuzzle::FromNumber(number));
}

void GeneratedLevels::Prefetch(std::string_view levelId, int number) {
    if (!IsValidNumber(levelId, number)) return;
    const std::string key = Key(levelId, number);
    if (_made.count(key) || (_worker && _worker->Has(key))) return;
    const Makers* makers = ReadyMakers(false);
    if (makers == nullptr) {
        // Null makers mean either a set-up still pending or a refusal; only the first is worth
        // queuing for Pump.
        if (StartMakers()) _waiting.emplace_back(levelId, number);
        return;
    }
    if (std::optional<LevelJob> job = Start(*makers, levelId, number))
        Worker().Submit(key, std::move(*job));
}

void GeneratedLevels::Pump() {
    if (!_waiting.empty() && ReadyMakers(false)) {
        // The list is emptied before the loop because Prefetch may append to it, which would
        // invalidate the iteration.
        for (const auto& [levelId, number] : std::exchange(_waiting, {})) Prefetch(levelId, number);
    }
    if (_worker) _worker->Pump();
}

::Level GeneratedLevels::Get(std::string_view levelId, int number) {
    const std::string key = Key(levelId, number);
    if (const auto it = _made.find(key); it != _made.end()) return it->second;
    std::optional<LevelJob> job = _worker ? _worker->Finish(key) : std::nullopt;
    if (!job) {
        // The number is checked first, so an invalid request never waits for the makers.
        const Makers* makers = IsValidNumber(levelId, number) ? ReadyMakers(true) : nullptr;
        if (makers) job = Start(*makers, levelId, number);
        if (!job) {
            engine::Log::Error("GeneratedLevels: " + std::string(levelId) + " has no level " +
                               std::to_string(number));
            return ::Level();
        }
        job->Run();
    }
    // A failed job is not stored, so asking for the same level again makes a new attempt.
    if (!job->Result()) {
        engine::Log::Error("GeneratedLevels: " + std::string(levelId) + " level " +
                           std::to_string(number) + ": " + job->Error());
        return ::Level();
    }
    return _made.emplace(key, job->Result()->level).first->second;
}

}  // namespace Korvo::Strakka
