#pragma once

#include "core/Vector2Int.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Korvo::Strakka::LevelEditor {

// One row of the moves panel: its index, a grid coordinate, a selection mark, and two controls
// (select the row, delete it).
class MoveTileUI final : public engine::Component {
  public:
    struct ViewModel {
        Vector2Int coordinate;
        int index = 0;
    };

    engine::Event<MoveTileUI*> Clicked;
    engine::Event<MoveTileUI*> DeleteClicked;

    // Template wiring.
    void Wire(engine::Text* indexText, engine::Text* coordinateText,
              engine::GameObject* selectedEffect);

    bool Selected() const { return _selected; }
    void SetSelected(bool value);
    Vector2Int Coordinate() const { return _coordinate; }
    void SetCoordinate(Vector2Int value);
    bool Dirty() const { return _dirty; }
    void SetDirty(bool value) { _dirty = value; }

    // The coordinate and the index read back from the index label (0 when it is not a number).
    ViewModel MViewModel() const;
    void SetMViewModel(const ViewModel& model);

    void OnClicked();
    void OnClickDelete();

  private:
    engine::Ref<engine::Text> _indexTxt;
    engine::Ref<engine::Text> _coordinateTxt;
    engine::Ref<engine::GameObject> _selectedEffect;
    bool _selected = false;
    Vector2Int _coordinate;
    bool _dirty = false;
};

}  // namespace Korvo::Strakka::LevelEditor
