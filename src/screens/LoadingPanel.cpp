/*
 * Dresses the panel once, at start, in the selected theme's pictures; without a theme, or where an
 * image is not wired, nothing is changed.
 */
#include "screens/LoadingPanel.h"

#include "progress/Theme.h"
#include "screens/SceneFade.h"

float LoadingPanel::Speed() const {
    return anim ? anim->speed() : 1.f;
}

void LoadingPanel::SetView(const Korvo::Strakka::Theme* theme) {
    if (theme == nullptr) return;
    if (Background) Background->SetSprite(theme->background);
    if (Logo) Logo->SetSprite(theme->logoSplash);
}

void LoadingPanel::Start() {
    ShowHidable::Start();
    SetView(Korvo::Strakka::SceneFade::SelectedTheme());
}
