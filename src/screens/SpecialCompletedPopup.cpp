/*
 * Builds the popup with a single "Continue" button and handles its click. The click hands control
 * to the NextLevel callback, if the scene has set one, and then closes the popup.
 */
#include "screens/SpecialCompletedPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "screens/PopupCard.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void SpecialCompletedPopup::OnClickOk() {
    // Cleared before it runs: the callback may close this popup itself.
    auto next = std::exchange(NextLevel, nullptr);
    // Without a callback the button simply closes the popup. The same happens on a second click,
    // since the first one has already emptied NextLevel.
    if (next) next();
    Close();
}

engine::Prefab SpecialCompletedPopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        SpecialCompletedPopup* popup = nullptr;
        PopupCard c = PopupCard::Make(parent, "SpecialCompletedPopup", 680.f, Ui::Icons::Trophy,
                                      Ui::Palette::Gold, "Challenge solved!",
                                      "You drew the special figure!", popup);
        // The click handler holds a Ref rather than the raw pointer, so it can test whether the
        // popup still exists when the click comes.
        engine::Ref<SpecialCompletedPopup> p(popup);
        Ui::Buttons::Labelled(c.card, "OkButton", c.BottomRow(), PopupCard::WIDE, "Continue",
                              Ui::Palette::Green, engine::Color::White(), &Ui::Icons::Check)
            ->onClick += [p] {
            if (p) p->OnClickOk();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
