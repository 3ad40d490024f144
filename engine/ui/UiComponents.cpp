#include "engine/ui/UiComponents.h"

#include <array>
#include <cstddef>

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
    return UiComponents::AsGraphic(const_cast<Component*>(&component)) ? UiKind::Graphic
                                                                       : UiKind::Other;
}

// Open addressing on the type_info's address; a full table (more types than slots) still
// answers, by working the kind out again.
struct KindTable {
    static constexpr std::size_t kSlots = 512;
    std::array<const std::type_info*, kSlots> keys{};
    std::array<UiKind, kSlots> kinds{};
};

}  // namespace

UiKind UiComponents::KindOf(const Component& component) {
    static KindTable table;  // UI objects live on the main thread
    const std::type_info* type = &typeid(component);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % KindTable::kSlots;
    for (std::size_t probe = 0; probe < KindTable::kSlots; ++probe) {
        if (table.keys[slot] == type) return table.kinds[slot];
        if (table.keys[slot] == nullptr) {
            table.keys[slot] = type;
            table.kinds[slot] = Classify(component);
            return table.kinds[slot];
        }
        slot = (slot + 1) % KindTable::kSlots;
    }
    return Classify(component);
}

Graphic* UiComponents::AsGraphic(Component* component) {
    const std::type_info& type = typeid(*component);
    if (type == typeid(Image)) return static_cast<Image*>(component);
    if (type == typeid(Text)) return static_cast<Text*>(component);
    if (type == typeid(Button) || type == typeid(Toggle) || type == typeid(Slider) ||
        type == typeid(InputField) || type == typeid(Dropdown) || type == typeid(ScrollRect) ||
        type == typeid(VerticalLayoutGroup) || type == typeid(GridLayoutGroup) ||
        type == typeid(CanvasScaler) || type == typeid(EventSystem))
        return nullptr;
    return dynamic_cast<Graphic*>(component);  // a graphic of the game's own
}

}  // namespace engine
