#include "puzzle/HintText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Korvo::Game {

std::string HintText::Format(int stock) {
    return stock > 98 ? "99+" : std::to_string(stock);
}

void HintText::Update() {
    auto* text = GetComponent<engine::Text>();
    if (!text || !_stock) return;
    const int stock = _stock();
    // The text only changes with the stock, so an unchanged stock costs no string work.
    if (stock == _shown && !text->text().empty()) return;
    _shown = stock;
    text->SetText(Format(stock));
}

}  // namespace Korvo::Game
