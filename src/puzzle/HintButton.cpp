/*
 * Polls the stock every frame and shows either the count's text object or the add sprite; the
 * number itself is not written here.
 */
#include "puzzle/HintButton.h"

#include "engine/core/GameObject.h"

namespace Korvo::Strakka {

void HintButton::Wire(engine::Image* subIcon, engine::Text* txt, engine::SpritePtr add,
                      engine::SpritePtr defaultIcon) {
    _subIcon = subIcon;
    _txt = txt;
    _add = std::move(add);
    _default = std::move(defaultIcon);
}

void HintButton::Update() {
    // Without a source the stock counts as 0.
    const int stock = _stock ? _stock() : 0;
    const bool empty = stock <= 0;
    if (_txt) _txt->gameObject().SetActive(!empty);
    if (_subIcon) _subIcon->SetSprite(empty ? _add : _default);
}

}  // namespace Korvo::Strakka
