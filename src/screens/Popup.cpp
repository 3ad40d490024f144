#include "screens/Popup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace Korvo {
namespace {

const int OPEN_HASH = engine::Animator::StringToHash("Open");

void FadeAlpha(engine::Image* image, float alpha) {
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

}  // namespace

void Popup::Open() {
    AddBackground();
}

void Popup::AddBackground() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (canvas == nullptr) {
        engine::Log::Error(TypeName() +
                           ": no scene object named \"Canvas\" to lay the popup's "
                           "dimming layer under; it opens without one");
        return;
    }
    auto sprite = engine::Sprite::Create(engine::TextureFactory::Solid(backgroundColor), 1.f);
    engine::Image* image =
        engine::UiBuilder::MakeImage(&canvas->transform(), "PopupBackground",
                                     engine::RectLayout::Fill(), {1.f, 1.f, 1.f, 0.f}, sprite);
    engine::GameObject& layer = image->gameObject();
    layer.transform().SetLocalScale({1.f, 1.f, 1.f});
    // Directly behind the popup among the canvas's children.
    if (transform().parent() && &transform().parent()->gameObject() == canvas) {
        layer.transform().SetSiblingIndex(transform().GetSiblingIndex());
    }
    auto* layerCanvas = layer.AddComponent<engine::Canvas>();
    layerCanvas->SetOverrideSorting(true);
    layerCanvas->SetSortingLayerName("UI");
    layerCanvas->SetSortingOrder(BACKGROUND_ORDER);
    m_background = &layer;

    // Canvases of one order draw in the order they were enabled: enabling the popup's own canvas
    // again puts it after its new layer, and after every popup opened before it.
    if (auto* own = GetComponent<engine::Canvas>(); own && own->enabled()) {
        own->SetEnabled(false);
        own->SetEnabled(true);
    }

    engine::Ref<engine::Image> target(image);
    fade_ = engine::Tween::Float(0.f, 1.f, OPEN_FADE_SECONDS, [target](float a) {
        if (target) FadeAlpha(target.get(), a);
    });
    fade_->SetLink(&layer);
}

void Popup::Close() {
    if (closing_) return;
    closing_ = true;
    // Its buttons are done while it closes.
    SetTakesTaps(false);
    if (auto* animator = GetComponent<engine::Animator>()) {
        if (animator->GetCurrentAnimatorStateInfo().shortNameHash == OPEN_HASH)
            animator->Play("Close");
    }
    if (fade_) fade_->Kill();
    if (m_background) {
        if (auto* image = m_background->GetComponent<engine::Image>()) {
            engine::Ref<engine::Image> target(image);
            const float from = image->color().a;
            fade_ = engine::Tween::Float(from, 0.f, CLOSE_FADE_SECONDS, [target](float a) {
                if (target) FadeAlpha(target.get(), a);
            });
            fade_->SetLink(m_background.get());
        }
    }
    StartRoutine(DestroyAfterDelay());
}

engine::Routine Popup::DestroyAfterDelay() {
    co_await engine::WaitForSeconds{destroyTime};
    if (m_background) engine::Object::Destroy(m_background.get());
    engine::Object::Destroy(&gameObject());
}

void Popup::OnDestroy() {
    // A popup removed without closing (its scene unloaded, a caller's Destroy) takes its layer
    // along, so no invisible layer is left catching the pointer.
    if (m_background) engine::Object::Destroy(m_background.get());
    MyBehaviour::OnDestroy();
}

}  // namespace Korvo
