/*
 * Reads and writes a tile's size through its local scale and passes clicks on.
 */
#include "puzzle/Tile.h"

#include "engine/core/Transform.h"

float Tile::Size() const {
    return transform().localScale().x;
}

void Tile::SetSize(float value) {
    transform().SetLocalScale({value, value, value});
}

void Tile::OnClick() {
    if (Clicked.HasSubscribers()) Clicked.Invoke(this);
}
