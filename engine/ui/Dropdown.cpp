/*
 * Keeps a list of options with one chosen index, and shows the options in a popup built on demand.
 * Changes to the value or the options end in Set, which clamps the index, refreshes the caption
 * and then raises the event. Show creates a blocker and a list of row buttons; a click on either
 * leads to Hide, which clears the references and disposes of the objects.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The old index is kept where it still fits: 4 with three new options becomes 2 and raises the
    // event, while new text at an unchanged index only refreshes the caption.
    Set(value_, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    Set(value_, true);
}

void Dropdown::ClearOptions() {
    options_.clear();
    Set(0, true);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // Never below 0, so the clamp's bounds stay in order when there are no options; the value is
    // then 0.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    const int next = std::clamp(v, 0, last);
    const bool changed = next != value_;
    value_ = next;
    RefreshShownValue();
    // Raised last, so handlers already see the new value and caption.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* t = caption_.get())
        t->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::SetCaptionText(Text* t) {
    caption_ = t;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isExpanded() || options_.empty() || !isActiveAndEnabled()) return;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    RectTransform* self = rectTransform();
    if (!canvas || !self) return;
    Canvas* root = canvas->rootCanvas();
    const float rowHeight = itemHeight_ > 0.f ? itemHeight_ : self->rect().height;

    // A clear full-screen layer under the list: a click outside the list closes it.
    Button* blocker = UiBuilder::MakeButton(&root->transform(), "Blocker", RectLayout::Fill(), "",
                                            Color::Clear());
    // A canvas of its own, sorted one below the list's, keeps the blocker under the rows so that
    // they still get their clicks.
    auto* blockerCanvas = blocker->gameObject().AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
    // The click handlers hold a Ref, not a bare pointer, and do nothing once the dropdown is gone.
    const Ref<Dropdown> me(this);
    blocker->onClick += [me] {
        if (Dropdown* d = me.get()) d->Hide();
    };
    blocker_ = &blocker->gameObject();

    const int n = static_cast<int>(options_.size());
    // Hangs from the dropdown's bottom edge, with the pivot at the list's top; three rows of 40
    // make it 120 high.
    RectLayout listSpec{{0.f, 0.f}, {1.f, 0.f}, {}, {0.f, rowHeight * n}, {0.5f, 1.f}};
    Image* list = UiBuilder::MakeImage(&transform(), "Dropdown List", listSpec, Color::White());
    // Open upwards when the list would run off the bottom of the screen.
    if (list->rectTransform()->ScreenBounds().y < 0.f) {
        RectTransform* rt = list->rectTransform();
        rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        rt->SetPivot({0.5f, 0.f});
    }
    auto* listCanvas = list->gameObject().AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    list_ = &list->gameObject();
    items_.clear();
    for (int i = 0; i < n; ++i) {
        // Rows are placed downwards from the list's top: with a height of 40, row 2 sits at -80.
        RectLayout rowSpec{
            {0.f, 1.f}, {1.f, 1.f}, {0.f, -rowHeight * i}, {0.f, rowHeight}, {0.5f, 1.f}};
        const Color background = i == value_ ? Color{0.85f, 0.9f, 1.f, 1.f} : Color::White();
        Button* item = UiBuilder::MakeButton(
            &list->transform(),
            "Item " + std::to_string(i) + ": " + options_[static_cast<std::size_t>(i)], rowSpec,
            options_[static_cast<std::size_t>(i)], background);
        item->onClick += [me, i] {
            if (Dropdown* d = me.get()) d->Pick(i);
        };
        items_.push_back(&item->gameObject());
    }
}

// Closes first, so a handler of the value change finds the popup gone and may open it again
// without this call closing it.
void Dropdown::Pick(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    items_.clear();
    // The list is our child: while we are being torn down it goes with us.
    const bool tearingDown = !IsAlive() || !gameObject().IsAlive();
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        GameObject* go = part->get();
        part->reset();
        // The blocker sits under the root canvas, so it usually does not go down with the dropdown
        // and must be destroyed here even during teardown.
        if (!go || (tearingDown && go->transform().IsChildOf(transform()))) continue;
        // Deactivating takes the part out of drawing at once, whenever the destruction itself
        // takes effect.
        go->SetActive(false);
        Object::Destroy(go);
    }
}

GameObject* Dropdown::ItemObject(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}  // in case it was destroyed while inactive

}  // namespace engine
