#pragma once
// The levels the game makes on the device: the "Endless" series after the shipped ones and the
// "Daily" puzzle (its level number is the day, yyyymmdd). A level asked for is made now if it was
// not made in advance; Prefetch makes one off the frame (the next level while the player solves
// the current one). Kept per engine run. The makers are set up from the shipped series at first
// use, off the frame too (a few dozen milliseconds: the figure library and the grades of the last
// normal levels); a level asked for meanwhile waits for them.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DailyPuzzle.h"
#include "core/EndlessSeries.h"
#include "core/Level.h"
#include "progress/LevelWorker.h"

namespace Korvo::Strakka {

class GeneratedLevels final {
  public:
    static constexpr std::string_view EndlessId = "Endless";
    static constexpr std::string_view DailyId = "Daily";

    static GeneratedLevels& Current();
    static bool IsGenerated(std::string_view levelId) {
        return levelId == EndlessId || levelId == DailyId;
    }
    // Endless levels are 1 or more; a daily's number is a valid day (yyyymmdd).
    static bool IsValidNumber(std::string_view levelId, int number);

    // Level `number` of the series; the empty level (logged) when it cannot be made.
    ::Level Get(std::string_view levelId, int number);
    // Starts making it off the frame, unless it is made or being made.
    void Prefetch(std::string_view levelId, int number);
    // Once a frame: lets a worker without threads make a slice.
    void Pump();

    // The worker (a thread by default; slices on the main thread where there are no threads).
    void SetWorker(std::unique_ptr<ILevelWorker> worker) { _worker = std::move(worker); }

  private:
    struct Makers {
        EndlessSeries endless;
        DailyPuzzle daily;
    };
    static std::string Key(std::string_view levelId, int number);
    // Starts setting up the makers (once); false when the shipped series are not there.
    bool StartMakers();
    // The makers when set up (waiting for them if `wait`), else null.
    const Makers* ReadyMakers(bool wait);
    std::optional<LevelJob> Start(const Makers& makers, std::string_view levelId, int number);
    ILevelWorker& Worker();

    std::unique_ptr<ILevelWorker> _worker;
    std::future<std::shared_ptr<const Makers>> _setup;
    std::shared_ptr<const Makers> _makers;
    // Levels asked for before the makers were set up.
    std::vector<std::pair<std::string, int>> _waiting;
    std::shared_ptr<RawKeyCache> _cache = std::make_shared<RawKeyCache>();
    // The levels made so far this run (a few dozen at most are played in one).
    std::map<std::string, ::Level> _made;
    bool _makersFailed = false;
};

}  // namespace Korvo::Strakka
