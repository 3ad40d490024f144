#pragma once
// Whether this build may start worker threads. The browser build runs without them (threads
// there need cross-origin isolation from the server), so work that a worker does on the desktop
// runs on the main thread instead.
#include <future>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// How background work is launched: on a worker, or deferred to the main thread's first wait.
inline constexpr std::launch kBackgroundLaunch =
    kWorkerThreads ? std::launch::async : std::launch::deferred;

}  // namespace engine
