/*
 * Keeps a row's coordinate and selection in fields and mirrors them to the widgets, while the
 * index lives only in its label's text and is parsed back from there. Clicks are passed on as
 * events carrying the row itself.
 */
#include "editor/MoveTileUI.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Korvo::Strakka::LevelEditor {

void MoveTileUI::Wire(engine::Text* indexText, engine::Text* coordinateText,
                      engine::GameObject* selectedEffect) {
    _indexTxt = indexText;
    _coordinateTxt = coordinateText;
    _selectedEffect = selectedEffect;
    // Values set before the widgets were wired are pushed to them now, since both setters skip a
    // widget that is null.
    SetSelected(_selected);
    SetCoordinate(_coordinate);
}

void MoveTileUI::SetSelected(bool value) {
    _selected = value;
    if (_selectedEffect) _selectedEffect->SetActive(value);
}

void MoveTileUI::SetCoordinate(Vector2Int value) {
    _coordinate = value;
    if (_coordinateTxt) {
        _coordinateTxt->SetText("(" + std::to_string(value.x) + "," + std::to_string(value.y) +
                                ")");
    }
}

MoveTileUI::ViewModel MoveTileUI::MViewModel() const {
    ViewModel model;
    model.coordinate = _coordinate;
    if (_indexTxt) {
        const std::string& text = _indexTxt->text();
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // The whole text must parse: "12" gives 12, while "12a" or an empty label leaves the index
        // at 0.
        if (!text.empty() && ec == std::errc() && ptr == end) model.index = value;
    }
    return model;
}

void MoveTileUI::SetMViewModel(const ViewModel& model) {
    if (_indexTxt) _indexTxt->SetText(std::to_string(model.index));
    SetCoordinate(model.coordinate);
}

void MoveTileUI::OnClicked() {
    Clicked.Invoke(this);
}

void MoveTileUI::OnClickDelete() {
    _dirty = true;
    DeleteClicked.Invoke(this);
}

}  // namespace Korvo::Strakka::LevelEditor
