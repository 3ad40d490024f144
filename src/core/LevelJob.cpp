/*
 * Makes one level in small steps that a caller repeats until Step returns true. The steps first
 * fill the set of shape keys to avoid, then drive a LevelSearch whose filter refuses those keys,
 * and fall back once to another stream if nothing is found. RawKeyCache is shared between jobs
 * under its own lock, so one job's candidates save a later job the search.
 */
#include "core/LevelJob.h"

#include <utility>

#include "core/Random.h"

bool RawKeyCache::Find(std::uint64_t stream, std::vector<std::string>& keys) const {
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto it = _keys.find(stream);
    if (it == _keys.end()) return false;
    keys = it->second;
    return true;
}

void RawKeyCache::Put(std::uint64_t stream, std::vector<std::string> keys) {
    const std::lock_guard<std::mutex> lock(_mutex);
    // A stream already present keeps its old keys and must not enter _order again, or its older
    // entry would evict it too early.
    if (!_keys.emplace(stream, std::move(keys)).second) return;
    _order.push_back(stream);
    while (_order.size() > CAPACITY) {
        _keys.erase(_order.front());
        _order.pop_front();
    }
}

LevelJob::Keys LevelJob::KeysOf(const std::vector<const std::vector<Level>*>& lists) {
    auto keys = std::make_shared<std::set<std::string>>();
    // The list pointers are followed unchecked, so none may be null.
    for (const std::vector<Level>* list : lists) {
        for (const Level& level : *list) keys->insert(LevelValidator::ShapeKey(level));
    }
    return keys;
}

LevelJob::LevelJob(Level figure) : _figure(std::move(figure)) {}

LevelJob::LevelJob(Keys refused, std::vector<LevelSearch::Recipe> avoid, LevelSearch::Recipe recipe,
                   double targetGrade, int rows, int number, std::string icon,
                   std::shared_ptr<RawKeyCache> cache)
    : _refused(std::move(refused)),
      _avoid(std::move(avoid)),
      _recipe(recipe),
      _target(targetGrade),
      _rows(rows),
      _number(number),
      _icon(std::move(icon)),
      _cache(std::move(cache)) {}

std::string LevelJob::Error() const {
    // Also empty while the job is still running, so it tells of failure only once Done() is true.
    if (_result || !_done) return "";
    return "no figure could be made near " + std::to_string(_recipe.segments) + " segments";
}

bool LevelJob::Step() {
    if (_done) return true;
    ++_steps;
    if (_figure) {
        _result = Made{*_figure, LevelGrader::Of(*_figure)};
        _done = true;
        return true;
    }
    // The earlier levels known to the cache cost nothing: they are all taken in one step.
    while (_nextAvoid < _avoid.size()) {
        const LevelSearch::Recipe& earlier = _avoid[_nextAvoid++];
        std::vector<std::string> keys;
        const bool known = _cache && _cache->Find(earlier.stream, keys);
        if (!known) {
            keys = LevelSearch::RawKeys(earlier, _rows);
            if (_cache) _cache->Put(earlier.stream, keys);
        }
        for (std::string& key : keys) _avoidKeys->insert(std::move(key));
        // A stream missing from the cache cost a whole search, so the step ends here and the next
        // one takes up at _nextAvoid.
        if (!known) return false;
    }
    if (!_search) {
        _search.emplace(
            _recipe, _rows,
            [refused = _refused, avoid = _avoidKeys](const std::string& key) {
                return (refused && refused->count(key)) || avoid->count(key);
            },
            LevelSearch::Nearest(_target));
    }
    if (!_search->Step()) return false;
    if (const auto& best = _search->Best()) {
        // The raw candidates of the recipe itself, for the levels after this one.
        if (_cache && !_fellBack) _cache->Put(_recipe.stream, _search->BuiltKeys());
        Finish(*best);
        return true;
    }
    if (!_fellBack) {
        // Every candidate was refused or no walk came out: search on from another stream.
        _fellBack = true;
        _recipe.stream = Random::Mix(_recipe.stream, 0xFA11BAC4ULL);
        _recipe.refusedCount = false;
        // The avoided keys stay gathered, so the next step builds the new search at once. If that
        // one finds nothing either, the job ends without a result.
        _search.reset();
        return false;
    }
    _done = true;
    return true;
}

void LevelJob::Finish(const LevelSearch::Graded& found) {
    Level level(_number, _icon, found.level.Points(), found.level.Line());
    _result = Made{std::move(level), found.grade};
    _done = true;
}

const std::optional<LevelJob::Made>& LevelJob::Run() {
    while (!Step()) {
    }
    return _result;
}
