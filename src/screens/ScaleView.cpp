/*
 * Recomputes the view's bottom offset on every Update, so switching ads on or off takes effect
 * without an event.
 */
#include "screens/ScaleView.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"
#include "sdk/IAdNetwork.h"

namespace Korvo {

void ScaleView::SetViewSize() {
    engine::RectTransform* view = _view();
    if (view == nullptr) return;
    // Stays 0 with ads off, or without an ads manager or network to ask.
    float bottom = 0.f;
    if (ResourceManager::AdsAtive()) {
        AdsManager* ads = context_.ads.get();
        if (ads && ads->Network()) {
            const float widthPixels = static_cast<float>(engine::Screen::width());
            const float pixels = ads->Network()->GetAdaptiveBannerHeight(widthPixels);
            // The banner is measured in screen pixels; the offset is in canvas units.
            const engine::Canvas* canvas =
                view->gameObject().GetComponentInParent<engine::Canvas>();
            const float scale = canvas ? canvas->scaleFactor() : 1.f;
            // A 150 pixel banner on a canvas scaled by 1.5 needs 100 units; at a scale of 0 the
            // pixels are used as they are, which avoids dividing by zero.
            bottom = scale > 0.f ? pixels / scale : pixels;
        }
    }
    view->SetOffsetMin({0.f, bottom});
}

}  // namespace Korvo
