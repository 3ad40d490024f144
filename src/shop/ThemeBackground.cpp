/*
 * Copies the current theme's background to whichever of the two picture components its object has,
 * or to both.
 */
#include "shop/ThemeBackground.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka {

void ThemeBackground::Apply() {
    const auto* shop = ResourceManager::ShopItemScriptObject();
    const Korvo::Strakka::Theme* theme = shop ? shop->Theme() : nullptr;
    // Without a shop object, a theme or a background, the picture already there stays.
    if (theme == nullptr || !theme->background) return;
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        // Apply runs every frame, so the sprite is set only when it differs.
        if (renderer->sprite() != theme->background) renderer->SetSprite(theme->background);
    }
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        if (image->sprite() != theme->background) image->SetSprite(theme->background);
    }
}

}  // namespace Korvo::Strakka
