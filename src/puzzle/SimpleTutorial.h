#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "puzzle/Tutorial.h"

namespace engine {
class Component;
}

// A tutorial step made of an action that is handed a callback to call when it is done.
class SimpleTutorial final : public Tutorial {
  public:
    using Action = std::function<void(std::function<void()>)>;

    explicit SimpleTutorial(Action action) : _action(std::move(action)) {}

    // Calls the action; a step without an action is a programming error.
    void Execute() override;

    // A step that runs the given steps one after another, waiting timeDifference seconds after
    // each when positive. Routines need an owner: the sequence runs on `runner`, and the steps
    // and the runner must outlive it.
    static std::unique_ptr<SimpleTutorial> Create(std::vector<Tutorial*> tutorials,
                                                  float timeDifference, engine::Component& runner);

  private:
    Action _action;
};
