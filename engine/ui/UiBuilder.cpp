/*
 * Assembles controls from objects, rectangles, graphics and components, with the larger makers
 * built on MakeRect, MakeImage and MakeText. Parts are created and attached first, and the
 * toggle's state, the slider's value and the dropdown's options are set last. Inner sizes are
 * taken from the height in the layout's size delta, which is the control's real height only where
 * its two vertical anchors coincide.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {
GameObject* MakeObject(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layers::UI);
    return go;
}
}  // namespace

// Writes all five layout values, so nothing of an earlier placement remains. The setters do not
// depend on one another, so their order is free.
void UiBuilder::Apply(RectTransform& rt, const RectLayout& layout) {
    rt.SetAnchors(layout.anchorMin, layout.anchorMax);
    rt.SetPivot(layout.pivot);
    rt.SetAnchoredPosition(layout.anchoredPosition);
    rt.SetSizeDelta(layout.sizeDelta);
}

Canvas* UiBuilder::MakeCanvas(const std::string& name, int sortingOrder, float match) {
    GameObject* go = MakeObject(nullptr, name);
    // No layout is applied, since a root canvas takes its rectangle from the screen and not from
    // its anchors.
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(match);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

EventSystem* UiBuilder::MakeEventSystem() {
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

RectTransform* UiBuilder::MakeRect(Transform* parent, const std::string& name,
                                   const RectLayout& layout) {
    auto* rt = MakeObject(parent, name)->AddComponent<RectTransform>();
    Apply(*rt, layout);
    return rt;
}

Image* UiBuilder::MakeImage(Transform* parent, const std::string& name, const RectLayout& layout,
                            Color color, SpritePtr sprite) {
    RectTransform* rt = MakeRect(parent, name, layout);
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Text* UiBuilder::MakeText(Transform* parent, const std::string& name, const RectLayout& layout,
                          const std::string& text, float fontSize, Color color,
                          TextAnchor alignment) {
    RectTransform* rt = MakeRect(parent, name, layout);
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

Button* UiBuilder::MakeButton(Transform* parent, const std::string& name, const RectLayout& layout,
                              const std::string& label, Color color) {
    Image* image = MakeImage(parent, name, layout, color);
    auto* button = image->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(image);
    if (!label.empty()) {
        Text* text = MakeText(&image->transform(), "Text", RectLayout::Fill(), label);
        // The label covers the whole button, so as a raycast target it would lie in front of the
        // button's image under the pointer.
        text->SetRaycastTarget(false);
    }
    return button;
}

Toggle* UiBuilder::MakeToggle(Transform* parent, const std::string& name, const RectLayout& layout,
                              const std::string& label, bool isOn) {
    RectTransform* rt = MakeRect(parent, name, layout);
    auto* toggle = rt->gameObject().AddComponent<Toggle>();
    const float box = rt->sizeDelta().y;
    // A square as high as the toggle, against its left edge: for a height of 60 its centre is 30
    // in, so it covers 0 to 60.
    Image* background = MakeImage(
        &rt->transform(), "Background",
        {{0.f, 0.5f}, {0.f, 0.5f}, {box * 0.5f, 0.f}, {box, box}, {0.5f, 0.5f}}, Color::White());
    // The inset is a fifth of the box on each side, so a box of 60 holds a check mark of 36.
    Image* check = MakeImage(&background->transform(), "Checkmark", RectLayout::Fill(box * 0.2f),
                             Color{0.2f, 0.2f, 0.2f, 1.f});
    check->SetRaycastTarget(false);
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(check);
    // Comes after SetGraphic so that the check mark is already attached when the starting state is
    // set.
    toggle->SetIsOnWithoutNotify(isOn);
    // The label runs from just past the box to the right edge. For a box of 60 the size delta
    // takes 72 off the width and the shift of 36 puts all of that on the left, which leaves a gap
    // of 12 after the box.
    if (!label.empty()) {
        // The label stays a raycast target: tapping it flips the toggle too.
        MakeText(&rt->transform(), "Label",
                 {{0.f, 0.f}, {1.f, 1.f}, {box * 0.6f, 0.f}, {-box * 1.2f, 0.f}, {0.5f, 0.5f}},
                 label, box * 0.6f, Color::Black(), TextAnchor::MiddleLeft);
    }
    return toggle;
}

Slider* UiBuilder::MakeSlider(Transform* parent, const std::string& name, const RectLayout& layout,
                              float minValue, float maxValue, float value) {
    RectTransform* rt = MakeRect(parent, name, layout);
    auto* slider = rt->gameObject().AddComponent<Slider>();
    const float h = rt->sizeDelta().y;
    MakeImage(&rt->transform(), "Background", RectLayout::Anchored({0.f, 0.25f}, {1.f, 0.75f}),
              Color{0.8f, 0.8f, 0.8f, 1.f});
    // This area has the slider's full width because Slider uses the fill's parent as its track,
    // both to place the fill and to read the pointer.
    RectTransform* fillArea =
        MakeRect(&rt->transform(), "Fill Area", RectLayout::Anchored({0.f, 0.25f}, {1.f, 0.75f}));
    // The fill layout is only a start: once attached, the slider rewrites these anchors from its
    // value.
    Image* fill =
        MakeImage(&fillArea->transform(), "Fill", RectLayout::Fill(), Color{0.3f, 0.6f, 1.f, 1.f});
    RectTransform* handleArea = MakeRect(&rt->transform(), "Handle Slide Area", RectLayout::Fill());
    // As wide as the slider is high and stretched to the full height, so it is square. It is
    // centred on the value, so with a height of 40 it reaches 20 beyond the track at either end.
    Image* handle = MakeImage(&handleArea->transform(), "Handle",
                              {{0.f, 0.f}, {0.f, 1.f}, {}, {h, 0.f}, {0.5f, 0.5f}}, Color::White());
    slider->SetTargetGraphic(handle);
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    // The limits must come before the value. Against the default range of 0 to 1, a starting value
    // of 50 would be cut down to 1.
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetValueWithoutNotify(value);
    return slider;
}

InputField* UiBuilder::MakeInputField(Transform* parent, const std::string& name,
                                      const RectLayout& layout, const std::string& placeholder) {
    Image* background = MakeImage(parent, name, layout, Color::White());
    auto* field = background->gameObject().AddComponent<InputField>();
    field->SetTargetGraphic(background);
    // Half the field's height: a field 60 high gets text of size 30 inside a box of 40, after the
    // inset of 10 on each side.
    const float size = background->rectTransform()->sizeDelta().y * 0.5f;
    Text* hint = MakeText(&background->transform(), "Placeholder", RectLayout::Fill(10.f),
                          placeholder, size, Color{0.5f, 0.5f, 0.5f, 1.f}, TextAnchor::MiddleLeft);
    // Neither text takes the pointer, so a press inside the field lands on the background, which
    // shares its object with the InputField.
    hint->SetRaycastTarget(false);
    Text* text = MakeText(&background->transform(), "Text", RectLayout::Fill(10.f), "", size,
                          Color::Black(), TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    // Labels wrap by default, which would break a long entry at the field's width.
    text->SetWrap(false);
    field->SetPlaceholder(hint);
    field->SetTextComponent(text);
    return field;
}

Dropdown* UiBuilder::MakeDropdown(Transform* parent, const std::string& name,
                                  const RectLayout& layout,
                                  const std::vector<std::string>& options) {
    Image* background = MakeImage(parent, name, layout, Color::White());
    auto* dropdown = background->gameObject().AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(background);
    const float size = background->rectTransform()->sizeDelta().y * 0.5f;
    Text* caption = MakeText(&background->transform(), "Label", RectLayout::Fill(10.f), "", size,
                             Color::Black(), TextAnchor::MiddleLeft);
    // Leaves the background, on the dropdown's own object, as the target for a press on the
    // caption.
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->SetOptions(options);
    return dropdown;
}

ScrollRect* UiBuilder::MakeScrollView(Transform* parent, const std::string& name,
                                      const RectLayout& place, float spacing, Vector2 gridCell) {
    // A clear image so that a drag anywhere in the view (between rows too) scrolls it.
    Image* background = MakeImage(parent, name, place, Color::Clear());
    auto* scroll = background->gameObject().AddComponent<ScrollRect>();
    // The nesting matters: the scroll view's object holds the viewport, whose mask clips what is
    // below it, and the content sits directly in the viewport. ScrollRect relies on that last step
    // when it adds distances measured in the viewport to the content's position.
    RectTransform* viewport = MakeRect(&background->transform(), "Viewport", RectLayout::Fill());
    viewport->gameObject().AddComponent<RectMask2D>();
    // Spans the viewport's width and hangs from its top edge. With the pivot at the top, added
    // height extends downwards: content 500 high covers 0 to -500 from the viewport's top, and its
    // first row stays put.
    RectTransform* content = MakeRect(&viewport->transform(), "Content",
                                      {{0.f, 1.f}, {1.f, 1.f}, {}, {0.f, 0.f}, {0.5f, 1.f}});
    LayoutGroup* layout = nullptr;
    // A grid needs both cell sides to be positive; any other size gives a vertical list.
    if (gridCell.x > 0.f && gridCell.y > 0.f) {
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize(gridCell);
        grid->SetSpacing({spacing, spacing});
        grid->SetChildAlignment(TextAnchor::UpperCenter);
        layout = grid;
    } else {
        auto* vertical = content->gameObject().AddComponent<VerticalLayoutGroup>();
        vertical->SetSpacing(spacing);
        layout = vertical;
    }
    // The content is created with height 0, which ScrollRect treats as nothing to scroll, so the
    // layout group has to supply the height.
    layout->SetFitContentHeight(true);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return scroll;
}

}  // namespace engine
