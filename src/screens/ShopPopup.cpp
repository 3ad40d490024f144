/*
 * Builds the shop popup's template: a titled card, an empty "Content" rectangle that the shop's
 * own builder fills, and a close button that leads back to the popup's handler.
 */
#include "screens/ShopPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "screens/PopupCard.h"
#include "shop/ShopTemplates.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

engine::Prefab ShopPopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        ShopPopup* popup = nullptr;
        PopupCard c = PopupCard::Make(parent, "ShopPopup", 1500.f, Ui::Icons::Palette,
                                      Ui::Palette::Blue, "Shop", "", popup);
        engine::Ref<ShopPopup> p(popup);
        // The area is sized from the card, leaving 80 units of its width and 300 of its height
        // free; a c.height of 1500 gives 1200. It must exist before BuildShopContent(), which
        // builds into its transform.
        popup->content =
            &engine::UiBuilder::MakeRect(
                 c.card, "Content",
                 engine::RectLayout::At({0.f, -110.f}, {PopupCard::WIDTH - 80.f, c.height - 300.f}))
                 ->gameObject();
        ShopTemplates::BuildShopContent(&popup->content->transform());
        c.CloseButton()->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
