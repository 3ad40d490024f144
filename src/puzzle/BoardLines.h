#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "puzzle/PolyLine.h"

// The board's three lines, each cloned from one line template when first needed: the player's
// stroke, the faint figure just under it, and the recorded hint path (kept hidden: a stroke the
// hint replaces is drawn from it).
class BoardLines final {
  public:
    void SetTemplate(engine::Prefab line) { _template = std::move(line); }

    PolyLine* Stroke() const { return _stroke.get(); }
    PolyLine* Figure() const { return _figure.get(); }
    PolyLine* Hint() const { return _hint.get(); }

    // The line, cloned when there is none yet (null without a template, which is logged).
    PolyLine* MakeStroke();
    PolyLine* MakeFigure();
    PolyLine* MakeHint();

    void DestroyStroke() { Destroy(_stroke); }
    void DestroyAll();

  private:
    PolyLine* Clone();
    static void Destroy(engine::Ref<PolyLine>& line);

    engine::Prefab _template;
    engine::Ref<PolyLine> _stroke;
    engine::Ref<PolyLine> _figure;
    engine::Ref<PolyLine> _hint;
};
