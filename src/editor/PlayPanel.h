#pragma once

#include "engine/core/Component.h"

namespace Korvo::Strakka::LevelEditor {

// The editor's play strip. Undo lives on the keyboard (Ctrl/Cmd+Z), so its button does nothing.
class PlayPanel final : public engine::Component {
  public:
    void OnClickUndo() {}
};

}  // namespace Korvo::Strakka::LevelEditor
