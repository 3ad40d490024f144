#include "puzzle/BoardLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

PolyLine* BoardLines::MakeStroke() {
    if (!_stroke) _stroke = Clone();
    return _stroke.get();
}

PolyLine* BoardLines::MakeFigure() {
    if (!_figure) {
        _figure = Clone();
        // The faint figure sits just under the stroke's lines: with the board it forms the part
        // of the picture that does not change while the player draws.
        if (_figure) _figure->SetSortingOrder(_figure->SortingOrder() - 1);
    }
    return _figure.get();
}

PolyLine* BoardLines::MakeHint() {
    if (!_hint) {
        _hint = Clone();
        if (_hint) _hint->gameObject().SetActive(false);
    }
    return _hint.get();
}

void BoardLines::DestroyAll() {
    Destroy(_figure);
    Destroy(_stroke);
    Destroy(_hint);
}

PolyLine* BoardLines::Clone() {
    if (!_template) {
        engine::Log::Error("GameBoard: no line template");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(_template, nullptr);
    return go ? go->GetComponent<PolyLine>() : nullptr;
}

void BoardLines::Destroy(engine::Ref<PolyLine>& line) {
    if (PolyLine* l = line.get()) {
        l->gameObject().SetActive(false);
        engine::Object::Destroy(&l->gameObject());
    }
    line.reset();
}
