#pragma once
// Where the levels made on the device are made, off the frame. Two kinds behind one interface:
// a worker thread (the desktop), and slices of a few milliseconds on the main thread, one slice
// a frame, for a build without threads (the browser).
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/LevelJob.h"

namespace Korvo::Strakka {

class ILevelWorker {
  public:
    virtual ~ILevelWorker() = default;
    // Takes a job to make under `key`; a key already taken is ignored.
    virtual void Submit(const std::string& key, LevelJob job) = 0;
    // Once a frame: a worker without threads makes part of its jobs here.
    virtual void Pump() = 0;
    // True while the job of `key` is queued, running or finished but not taken.
    virtual bool Has(const std::string& key) const = 0;
    // The job of `key` when it is finished (taken out of the worker), else none.
    virtual std::optional<LevelJob> TakeIfDone(const std::string& key) = 0;
    // The job of `key`, finished now if it was not (waiting for the thread, or making the rest
    // at once); none when no job has that key.
    virtual std::optional<LevelJob> Finish(const std::string& key) = 0;
};

// One thread makes the jobs in order of submission.
class ThreadLevelWorker final : public ILevelWorker {
  public:
    ThreadLevelWorker();
    // Lets the job in hand finish, drops the rest and joins the thread.
    ~ThreadLevelWorker() override;
    void Submit(const std::string& key, LevelJob job) override;
    void Pump() override {}
    bool Has(const std::string& key) const override;
    std::optional<LevelJob> TakeIfDone(const std::string& key) override;
    std::optional<LevelJob> Finish(const std::string& key) override;

  private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::pair<std::string, LevelJob>> _queue;
    std::string _running;  // the key of the job in hand, "" when idle
    std::map<std::string, LevelJob> _done;
    bool _stop = false;
    std::thread _thread;
};

// Makes the jobs on the calling thread: each Pump takes steps for about `sliceMs` (one step
// at least, so a job always moves on).
class SlicedLevelWorker final : public ILevelWorker {
  public:
    explicit SlicedLevelWorker(double sliceMs = 4.0) : _sliceMs(sliceMs) {}
    void Submit(const std::string& key, LevelJob job) override;
    void Pump() override;
    bool Has(const std::string& key) const override;
    std::optional<LevelJob> TakeIfDone(const std::string& key) override;
    std::optional<LevelJob> Finish(const std::string& key) override;

  private:
    double _sliceMs;
    std::deque<std::pair<std::string, LevelJob>> _queue;
    std::map<std::string, LevelJob> _done;
};

}  // namespace Korvo::Strakka
