/*
 * Supplies the prefab for the daily reward message. Each clone builds a card with one Collect
 * button, which dismisses the popup through OnClickOk; no hints are granted here.
 */
#include "screens/DailyRewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "screens/PopupCard.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

engine::Prefab DailyRewardPopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        DailyRewardPopup* popup = nullptr;
        PopupCard c = PopupCard::Make(
            parent, "DailyRewardPopup", 680.f, Ui::Icons::Gift, Ui::Palette::Orange, "Daily reward",
            "Welcome back! 2 free hints have been added to your stock.", popup);
        // Make fills in the popup pointer. The handler holds it as a Ref and tests it, so a click
        // that comes after the popup is gone does nothing.
        engine::Ref<DailyRewardPopup> p(popup);
        Ui::Buttons::Dismissing(
            Ui::Buttons::Labelled(c.card, "OkButton", c.BottomRow(), PopupCard::WIDE, "Collect",
                                  Ui::Palette::Green, engine::Color::White(), &Ui::Icons::Check))
            ->onClick += [p] {
            if (p) p->OnClickOk();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
