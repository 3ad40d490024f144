#pragma once

#include "core/Vector2Int.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// Something that sits on the board grid and can be tapped: a cell or a piece.
class Tile : public engine::Component {
  public:
    // Raised by OnClick with the tile itself.
    engine::Event<Tile*> Clicked;
    // For a piece, the cell it sits on; none otherwise.
    engine::Ref<Tile> Holder;

    // The tile's uniform scale (the x of its local scale on reading).
    float Size() const;
    void SetSize(float value);

    virtual Vector2Int LocalCoordinate() const { return _localCoordinate; }
    virtual void SetLocalCoordinate(Vector2Int value) { _localCoordinate = value; }
    // Stacking rank among overlapping tiles under a tap: the highest wins.
    virtual int Order() const = 0;
    virtual bool Interaction() const { return _interaction; }
    virtual void SetInteraction(bool value) { _interaction = value; }

    void OnClick();

  protected:
    Vector2Int _localCoordinate;

  private:
    bool _interaction = true;
};
