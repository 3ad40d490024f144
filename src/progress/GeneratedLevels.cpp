#include "progress/GeneratedLevels.h"

#include <stdexcept>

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

bool GeneratedLevels::EnsureMakers() {
    if (_endless && _daily) return true;
    if (_makersFailed) return false;
    const Levels* normal = ResourceManager::NormalLevel();
    const Levels* special = ResourceManager::SpecialLevel();
    if (normal == nullptr || special == nullptr) {
        engine::Log::Error(
            "GeneratedLevels: the shipped series are not loaded, so no level can be made");
        return false;
    }
    try {
        _endless = std::make_unique<EndlessSeries>(normal->levels(), special->levels());
        _daily = std::make_unique<DailyPuzzle>(normal->levels(), special->levels());
    } catch (const std::runtime_error& e) {
        // Only a broken figure library gets here; every made level is refused then.
        engine::Log::Error(std::string("GeneratedLevels: ") + e.what());
        _makersFailed = true;
        return false;
    }
    return true;
}

const EndlessSeries* GeneratedLevels::Endless() {
    return EnsureMakers() ? _endless.get() : nullptr;
}

const DailyPuzzle* GeneratedLevels::Daily() {
    return EnsureMakers() ? _daily.get() : nullptr;
}

std::optional<LevelJob> GeneratedLevels::Start(std::string_view levelId, int number) {
    if (!IsValidNumber(levelId, number) || !EnsureMakers()) return std::nullopt;
    if (levelId == EndlessId) return _endless->Start(number, _cache);
    return _daily->Start(DailyPuzzle::FromNumber(number));
}

void GeneratedLevels::Prefetch(std::string_view levelId, int number) {
    const std::string key = Key(levelId, number);
    if (_made.count(key) || (_worker && _worker->Has(key))) return;
    if (std::optional<LevelJob> job = Start(levelId, number)) Worker().Submit(key, std::move(*job));
}

void GeneratedLevels::Pump() {
    if (_worker) _worker->Pump();
}

::Level GeneratedLevels::Get(std::string_view levelId, int number) {
    const std::string key = Key(levelId, number);
    if (const auto it = _made.find(key); it != _made.end()) return it->second;
    std::optional<LevelJob> job = _worker ? _worker->Finish(key) : std::nullopt;
    if (!job) {
        job = Start(levelId, number);
        if (!job) {
            engine::Log::Error("GeneratedLevels: " + std::string(levelId) + " has no level " +
                               std::to_string(number));
            return ::Level();
        }
        job->Run();
    }
    if (!job->Result()) {
        engine::Log::Error("GeneratedLevels: " + std::string(levelId) + " level " +
                           std::to_string(number) + ": " + job->Error());
        return ::Level();
    }
    return _made.emplace(key, job->Result()->level).first->second;
}

}  // namespace Korvo::Strakka
