/*
 * Copies the label's text once, in Start; later changes are not followed.
 */
#include "ui/TextShadow.h"

namespace Korvo::Strakka::Ui {

void TextShadow::Start() {
    auto* label = GetComponent<engine::Text>();
    if (label && shadow) shadow->SetText(label->text());
}

}  // namespace Korvo::Strakka::Ui
