#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

// One step of a chained tutorial: Execute starts it, Complete reports it done.
class Tutorial {
  public:
    virtual ~Tutorial() = default;

    engine::Event<Tutorial*> Completed;

    virtual void Execute() = 0;
    void Complete();
    // Runs the step and waits until it reports completion.
    engine::Routine AsExecuteEnumerator();

  private:
    void MarkDone(Tutorial*) { _done = true; }
    bool _done = false;
};
