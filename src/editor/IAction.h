#pragma once

namespace Korvo::Strakka::LevelEditor {

// One step of the editor board that can be undone and redone. HasUndo is false while the step
// is done and true once it has been undone; undoing twice (or redoing a done step) is a misuse.
class IAction {
  public:
    virtual ~IAction() = default;
    virtual bool HasUndo() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

}  // namespace Korvo::Strakka::LevelEditor
