/*
 * Makes level jobs off the frame, each kept under a string key and moved from a queue to a map of
 * finished jobs until a caller takes it out. The threaded worker guards that state with one mutex,
 * and one condition variable signals both new and finished work. The sliced worker takes no locks:
 * its queued jobs advance only inside calls to Pump or Finish, on the caller's thread.
 */
#include "progress/LevelWorker.h"

#include <algorithm>
#include <chrono>

namespace Korvo::Strakka {
namespace {

template <class Queue>
auto FindIn(Queue& queue, const std::string& key) {
    return std::find_if(queue.begin(), queue.end(),
                        [&](const auto& entry) { return entry.first == key; });
}

// Moves the job out before erasing its entry, so a finished job is handed over once and a second
// take of the key finds none.
std::optional<LevelJob> TakeFrom(std::map<std::string, LevelJob>& done, const std::string& key) {
    const auto it = done.find(key);
    if (it == done.end()) return std::nullopt;
    std::optional<LevelJob> job(std::move(it->second));
    done.erase(it);
    return job;
}

}  // namespace

ThreadLevelWorker::ThreadLevelWorker() : _thread([this] { Run(); }) {}

ThreadLevelWorker::~ThreadLevelWorker() {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _queue.clear();
    }
    _changed.notify_all();
    // Joined with the mutex released: Run locks it again after the job in hand, so joining under
    // the lock would deadlock.
    _thread.join();
}

void ThreadLevelWorker::Submit(const std::string& key, LevelJob job) {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (_running == key || _done.count(key) || FindIn(_queue, key) != _queue.end()) return;
        _queue.emplace_back(key, std::move(job));
    }
    _changed.notify_all();
}

bool ThreadLevelWorker::Has(const std::string& key) const {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _running == key || _done.count(key) || FindIn(_queue, key) != _queue.end();
}

std::optional<LevelJob> ThreadLevelWorker::TakeIfDone(const std::string& key) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return TakeFrom(_done, key);
}

std::optional<LevelJob> ThreadLevelWorker::Finish(const std::string& key) {
    std::unique_lock<std::mutex> lock(_mutex);
    // A job still queued is made here at once rather than after the ones before it.
    if (auto it = FindIn(_queue, key); it != _queue.end()) {
        LevelJob job = std::move(it->second);
        _queue.erase(it);
        // The job now belongs to this call alone, so the thread can go on with its own work while
        // the caller makes this one.
        lock.unlock();
        job.Run();
        return job;
    }
    // Waits only while the thread holds this very job. A finished or unknown key passes at once,
    // and TakeFrom tells the two apart.
    _changed.wait(lock, [&] { return _running != key; });
    return TakeFrom(_done, key);
}

void ThreadLevelWorker::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _stop || !_queue.empty(); });
        if (_stop) return;
        auto [key, job] = std::move(_queue.front());
        _queue.pop_front();
        // Set under the same lock as the pop, so Has and Submit never see the key in neither
        // place.
        _running = key;
        lock.unlock();
        job.Run();
        lock.lock();
        _done.emplace(key, std::move(job));
        _running.clear();
        _changed.notify_all();
    }
}

void SlicedLevelWorker::Submit(const std::string& key, LevelJob job) {
    if (Has(key)) return;
    _queue.emplace_back(key, std::move(job));
}

void SlicedLevelWorker::Pump() {
    using Clock = std::chrono::steady_clock;
    // With a 4 ms slice and steps of 3 ms, two steps run: the clock is checked at 3 and again at
    // 6.
    const auto end = Clock::now() + std::chrono::duration<double, std::milli>(_sliceMs);
    // At least one step a pump, so a job moves on even when a frame has no time to spare.
    do {
        if (_queue.empty()) return;
        auto& [key, job] = _queue.front();
        if (job.Step()) {
            _done.emplace(key, std::move(job));
            // Popped last, because key and job are references into the front entry.
            _queue.pop_front();
        }
    } while (Clock::now() < end);
}

bool SlicedLevelWorker::Has(const std::string& key) const {
    return _done.count(key) || FindIn(_queue, key) != _queue.end();
}

std::optional<LevelJob> SlicedLevelWorker::TakeIfDone(const std::string& key) {
    return TakeFrom(_done, key);
}

std::optional<LevelJob> SlicedLevelWorker::Finish(const std::string& key) {
    if (auto it = FindIn(_queue, key); it != _queue.end()) {
        LevelJob job = std::move(it->second);
        _queue.erase(it);
        job.Run();
        return job;
    }
    return TakeFrom(_done, key);
}

}  // namespace Korvo::Strakka
