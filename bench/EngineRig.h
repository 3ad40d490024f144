#pragma once
// What the game benchmarks' rigs share: the engine on a manual clock, its data folder a fresh one
// of the benchmark's own in the temporary folder (removed again at the end) with the preferences
// opened there, and frames stepped at 60 a second.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

struct EngineRig {
    std::filesystem::path data;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> engine;

    // `folder`: the data folder's name under the temporary folder.
    explicit EngineRig(const std::string& folder) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        data = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(data);
        engine = std::make_unique<engine::Engine>(clock);
        engine::DataFolder::SetOverride(data);
        engine::PlayerPrefs::Open(data);
    }
    ~EngineRig() {
        engine::PlayerPrefs::Close();
        engine.reset();
        std::filesystem::remove_all(data);
    }
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    void Step() {
        clock->Advance(1.0 / 60.0);
        engine->Step(1.0 / 60.0);
    }
    // The frame a benchmark times: never inlined, so that a profiler can count its
    // instructions alone (valgrind --tool=callgrind --toggle-collect='EngineRig::TimedStep()').
    [[gnu::noinline]] void TimedStep() { Step(); }
};
