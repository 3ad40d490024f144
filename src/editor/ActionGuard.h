#pragma once

#include <string>

#include "engine/core/InvalidOperation.h"

namespace Korvo::Strakka::LevelEditor {

// The done/undone flag every undo entry carries, with the checks that refuse a double undo or a
// redo of a step that is done.
class ActionGuard final {
  public:
    bool HasUndo() const { return _hasUndo; }
    void BeforeUndo(const char* entry) const {
        if (_hasUndo) throw engine::InvalidOperation(std::string(entry) + ": already undone");
    }
    void BeforeRedo(const char* entry) const {
        if (!_hasUndo) throw engine::InvalidOperation(std::string(entry) + ": not undone");
    }
    void SetHasUndo(bool value) { _hasUndo = value; }

  private:
    bool _hasUndo = false;
};

}  // namespace Korvo::Strakka::LevelEditor
