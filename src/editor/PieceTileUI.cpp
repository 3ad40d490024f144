/*
 * Remembers the selected flag even without an effect object and forwards a pointer click as an
 * event carrying the tile.
 */
#include "editor/PieceTileUI.h"

#include "engine/core/GameObject.h"

namespace Korvo::Strakka::LevelEditor {

void PieceTileUI::SetSelected(bool value) {
    _selected = value;
    if (_selectedEffect) _selectedEffect->SetActive(value);
}

void PieceTileUI::OnPointerClick(const engine::PointerEventData&) {
    Clicked.Invoke(this);
}

}  // namespace Korvo::Strakka::LevelEditor
