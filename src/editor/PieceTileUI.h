#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Korvo::Strakka::LevelEditor {

// A clickable tile with a selection mark and a flip flag; a click raises Clicked with the tile.
class PieceTileUI final : public engine::Component, public engine::PointerHandler {
  public:
    engine::Event<PieceTileUI*> Clicked;

    void SetSelectedEffect(engine::GameObject* effect) { _selectedEffect = effect; }
    bool Selected() const { return _selected; }
    void SetSelected(bool value);
    bool Flip() const { return _flip; }
    void SetFlip(bool value) { _flip = value; }

    bool HandlesPress() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& data) override;

  private:
    engine::Ref<engine::GameObject> _selectedEffect;
    bool _selected = false;
    bool _flip = false;
};

}  // namespace Korvo::Strakka::LevelEditor
