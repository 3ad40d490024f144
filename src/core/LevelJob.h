#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelGrader.h"
#include "core/LevelSearch.h"

// The raw candidates' shape keys of recipes already searched, by recipe stream, so that a run of
// levels made one after another searches each recipe once. Safe to share between threads.
class RawKeyCache final {
  public:
    static constexpr std::size_t CAPACITY = 256;
    bool Find(std::uint64_t stream, std::vector<std::string>& keys) const;
    // Keeps the newest CAPACITY recipes.
    void Put(std::uint64_t stream, std::vector<std::string> keys);

  private:
    mutable std::mutex _mutex;
    std::map<std::uint64_t, std::vector<std::string>> _keys;
    std::deque<std::uint64_t> _order;
};

// The making of one level on the device, a step at a time: first the figures the level must not
// repeat are gathered (one earlier level's candidates a step), then the search builds and grades
// one candidate a step. A thread runs it to the end; a single-threaded caller runs a few steps
// a frame. A job owns everything it reads, so it may run on another thread.
class LevelJob final {
  public:
    struct Made {
        Level level;
        LevelGrader::Grade grade;
    };
    using Keys = std::shared_ptr<const std::set<std::string>>;

    // The shape keys of every level in the lists.
    static Keys KeysOf(const std::vector<const std::vector<Level>*>& lists);

    // A level that needs no search (a named figure): done at its first step.
    explicit LevelJob(Level figure);
    // Searches `recipe` for a figure whose shape is neither in `refused` nor among the raw
    // candidates of any of `avoid` (earlier levels), nearest to `targetGrade`. The level found
    // gets `number`, `icon` and no name.
    // With a cache, the raw candidates of `avoid` are looked up there first, and this level's
    // own are stored in it when it is done.
    LevelJob(Keys refused, std::vector<LevelSearch::Recipe> avoid, LevelSearch::Recipe recipe,
             double targetGrade, int rows, int number, std::string icon,
             std::shared_ptr<RawKeyCache> cache = nullptr);

    // One step; true once the job is over.
    bool Step();
    bool Done() const { return _done; }
    // The level, or none when no figure could be made (said by Error()).
    const std::optional<Made>& Result() const { return _result; }
    std::string Error() const;
    // Runs to the end.
    const std::optional<Made>& Run();
    // Steps taken so far (the work a slice did).
    int Steps() const { return _steps; }

  private:
    void Finish(const LevelSearch::Graded& found);

    Keys _refused;
    std::vector<LevelSearch::Recipe> _avoid;
    // Shared with the search's filter, so a job can be moved while it runs.
    std::shared_ptr<std::set<std::string>> _avoidKeys = std::make_shared<std::set<std::string>>();
    std::size_t _nextAvoid = 0;
    LevelSearch::Recipe _recipe;
    double _target = 0;
    int _rows = 0;
    int _number = 0;
    std::string _icon;
    std::shared_ptr<RawKeyCache> _cache;
    std::optional<LevelSearch> _search;
    bool _fellBack = false;
    std::optional<Level> _figure;
    std::optional<Made> _result;
    bool _done = false;
    int _steps = 0;
};
