#pragma once
// Static state that belongs to one run of the engine. Tests start a fresh engine for every test
// in the same process, so a singleton's stored instance must not leak from one run into the
// next: the value is reset to its default whenever the engine's run id changes.
#include <cstdint>

#include "engine/core/Engine.h"

namespace Korvo {

template <class State>
class RunScoped final {
  public:
    State& Get() {
        const engine::Engine* e = engine::Engine::TryCurrent();
        const std::uint64_t run = e ? e->RunId() : 0;
        if (run != run_) {
            run_ = run;
            state_ = State{};
        }
        return state_;
    }

  private:
    std::uint64_t run_ = 0;
    State state_{};
};

}  // namespace Korvo
