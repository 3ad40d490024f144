/*
 * Copies the text of its object's own label into the shadow once, at start.
 */
#include "screens/TextShadow.h"

namespace Korvo::Strakka::Menu {

void TextShadow::Start() {
    auto* label = GetComponent<engine::Text>();
    if (label && shadow) shadow->SetText(label->text());
}

}  // namespace Korvo::Strakka::Menu
