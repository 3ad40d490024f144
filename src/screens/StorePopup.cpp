/*
 * Shows the hint balance and gives hints in return for a rewarded ad. The button and the reward
 * only touch the balance kept by ResourceManager. Update() polls that balance and rewrites the
 * label when it differs from the number last shown, so the click handler never has to refresh the
 * text.
 */
#include "screens/StorePopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"
#include "screens/PopupCard.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void StorePopup::OnClickFreeHints(int valueReward) {
    AdsManager::ShowReward("FreeHints", [valueReward](bool) {
        // The balance is read when the reward arrives, not at the click, so changes made meanwhile
        // are kept: 4 hints and a reward of 5 give 9. The callback captures just the amount, so it
        // doesn't depend on the popup still being open.
        ResourceManager::SetHints(ResourceManager::Hints() + valueReward);
    });
}

void StorePopup::Update() {
    if (videoButton) videoButton->SetInteractable(AdsManager::IsVideoAvailable());
    const int hints = ResourceManager::Hints();
    // shown_ starts at -1, so a balance of 0 is also written on the first pass. While the label is
    // missing, shown_ is left alone and the text stays due.
    if (hints == shown_ || !balance) return;
    shown_ = hints;
    balance->SetText(hints == 1 ? "You have 1 hint"
                                : "You have " + std::to_string(hints) + " hints");
}

engine::Prefab StorePopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        using engine::RectLayout;
        StorePopup* popup = nullptr;
        PopupCard c = PopupCard::Make(parent, "StorePopup", 680.f, Ui::Icons::Bulb,
                                      Ui::Palette::Gold, "Free hints", "", popup);
        engine::Ref<StorePopup> p(popup);
        // Rows are placed downwards from the card's upper edge. With a c.height of 680, top is
        // 340, which puts the balance at 75 and the offer at -5: 80 apart, with 10 between the
        // 70-high boxes.
        const float top = c.height * 0.5f;
        // Left empty here; the first Update() fills it in.
        popup->balance = Ui::Labels::Text(
            c.card, "Body", RectLayout::At({0.f, top - 265.f}, {PopupCard::WIDTH - 140.f, 70.f}),
            "", {50.f, Ui::Palette::Title});
        Ui::Labels::Text(c.card, "Offer",
                         RectLayout::At({0.f, top - 345.f}, {PopupCard::WIDTH - 140.f, 70.f}),
                         "Watch a short video for " + std::to_string(FREE_HINTS) + " more.",
                         {42.f, Ui::Palette::Body});
        popup->videoButton =
            Ui::Buttons::Labelled(c.card, "FreeHintsButton", c.BottomRow(), PopupCard::WIDE,
                                  "+" + std::to_string(FREE_HINTS) + " hints", Ui::Palette::Purple,
                                  engine::Color::White(), &Ui::Icons::Video);
        popup->videoButton->onClick += [p] {
            if (p) p->OnClickFreeHints(FREE_HINTS);
        };
        c.CloseButton()->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
