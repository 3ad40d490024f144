/*
 * Sorts components into the kinds the canvas walk acts on, comparing exact types before resorting
 * to a cast. KindOf asks the per-type cache, which is filled from Classify, and Classify leaves
 * the graphic test to AsGraphic. Since one answer serves a whole type, it must depend on nothing
 * but that type.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/KindByType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

UiKind Classify(const Component& component) {
    const std::type_info& type = typeid(component);
    if (type == typeid(RectTransform)) return UiKind::RectTransform;
    if (type == typeid(Canvas)) return UiKind::Canvas;
    if (type == typeid(CanvasGroup)) return UiKind::CanvasGroup;
    if (type == typeid(RectMask2D)) return UiKind::RectMask2D;
    // The const_cast only lets AsGraphic be reused: the component is not modified and the result
    // is just tested for null.
    return UiComponents::AsGraphic(const_cast<Component*>(&component)) ? UiKind::Graphic
                                                                       : UiKind::Other;
}

}  // namespace

UiKind UiComponents::KindOf(const Component& component) {
    return KindByType<UiKind, Classify>::Of(component);
}

Graphic* UiComponents::AsGraphic(Component* component) {
    // The component must not be null, as typeid of a dereferenced null pointer throws.
    const std::type_info& type = typeid(*component);
    if (type == typeid(Image)) return static_cast<Image*>(component);
    if (type == typeid(Text)) return static_cast<Text*>(component);
    // Listed types skip the dynamic_cast below; an unlisted one, such as RectTransform, pays for
    // it.
    if (type == typeid(Button) || type == typeid(Toggle) || type == typeid(Slider) ||
        type == typeid(InputField) || type == typeid(Dropdown) || type == typeid(ScrollRect) ||
        type == typeid(VerticalLayoutGroup) || type == typeid(GridLayoutGroup) ||
        type == typeid(CanvasScaler) || type == typeid(EventSystem))
        return nullptr;
    return dynamic_cast<Graphic*>(component);  // a graphic of the game's own
}

}  // namespace engine
