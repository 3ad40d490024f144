/*
 * Turns a step's completion event into a coroutine, subscribing before Execute so that an
 * immediate completion still counts.
 */
#include "puzzle/Tutorial.h"

void Tutorial::Complete() {
    Completed.Invoke(this);
}

engine::Routine Tutorial::AsExecuteEnumerator() {
    _done = false;
    Completed += engine::Bind(this, &Tutorial::MarkDone);
    Execute();
    co_await engine::WaitUntil{[this] { return _done; }};
    Completed -= engine::Bind(this, &Tutorial::MarkDone);
}
