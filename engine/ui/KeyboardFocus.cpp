#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

// Above every dialog and overlay the game draws.
constexpr int kRingOrder = 32000;
constexpr float kRingWidth = 4.f;
constexpr float kRingGap = 5.f;
constexpr Color kRingColor{1.f, 0.82f, 0.25f, 1.f};

Vector2 Centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool IsWithin(GameObject* object, const GameObject& ancestor) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

ScrollRect* EnclosingScroll(Selectable& control) {
    for (Transform* t = control.transform().parent(); t; t = t->parent())
        if (auto* scroll = t->gameObject().GetComponent<ScrollRect>()) return scroll;
    return nullptr;
}

// Buttons and switches: what Enter can press.
bool Pressable(Selectable& s) {
    return dynamic_cast<Button*>(&s) || dynamic_cast<Toggle*>(&s);
}

// What the pointer would hit at the control's centre is the control itself: it is not covered.
// A control scrolled out of view is probed at the nearest point of its viewport instead.
bool CanReach(Selectable& control) {
    if (!control.IsInteractable() || !control.gameObject().activeInHierarchy()) return false;
    RectTransform* rt = control.rectTransform();
    if (!rt) return false;
    const Rect bounds = rt->ScreenBounds();
    if (bounds.width < 1.f || bounds.height < 1.f) return false;
    Vector2 probe = Centre(bounds);
    ScrollRect* scroll = EnclosingScroll(control);
    RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    if (viewport) {
        const Rect v = viewport->ScreenBounds();
        probe.x = std::clamp(probe.x, v.x + 1.f, v.x + v.width - 1.f);
        probe.y = std::clamp(probe.y, v.y + 1.f, v.y + v.height - 1.f);
    } else if (probe.x < 0 || probe.y < 0 || probe.x > Screen::width() ||
               probe.y > Screen::height()) {
        return false;
    }
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(probe);
    if (hits.empty()) return false;
    if (IsWithin(hits.front().gameObject, control.gameObject())) return true;
    return viewport && IsWithin(hits.front().gameObject, scroll->gameObject());
}

}  // namespace

void KeyboardFocus::Awake() {
    BuildRing();
}

void KeyboardFocus::BuildRing() {
    // Its own canvas without a scaler: one unit is one screen pixel, origin at the bottom left.
    GameObject* holder = GameObject::Create("FocusRing");
    holder->AddComponent<RectTransform>();
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->SetSortingOrder(kRingOrder);
    for (int side = 0; side < 4; ++side) {
        Image* bar = UiBuilder::MakeImage(&holder->transform(), "Edge",
                                          RectLayout::At({}, {0.f, 0.f}, {0.f, 0.f}), kRingColor,
                                          SpriteLibrary::Get("white"));
        bar->SetRaycastTarget(false);
        bar->gameObject().SetActive(false);
        ring_.emplace_back(bar);
    }
}

void KeyboardFocus::PlaceRing() {
    Selectable* control = ringVisible() ? focused() : nullptr;
    RectTransform* rt = control ? control->rectTransform() : nullptr;
    const Rect b = rt ? rt->ScreenBounds() : Rect{};
    const float g = kRingGap, w = kRingWidth;
    const Rect edges[4] = {
        {b.x - g - w, b.y + b.height + g, b.width + 2 * (g + w), w},  // top
        {b.x - g - w, b.y - g - w, b.width + 2 * (g + w), w},         // bottom
        {b.x - g - w, b.y - g, w, b.height + 2 * g},                  // left
        {b.x + b.width + g, b.y - g, w, b.height + 2 * g},            // right
    };
    for (int i = 0; i < 4; ++i) {
        Image* bar = ring_[i].get();
        if (!bar) continue;
        bar->gameObject().SetActive(rt != nullptr);
        if (!rt) continue;
        bar->rectTransform()->SetAnchoredPosition(Centre(edges[i]));
        bar->rectTransform()->SetSizeDelta({edges[i].width, edges[i].height});
    }
}

Selectable* KeyboardFocus::focused() const {
    return focused_.get();
}

void KeyboardFocus::Focus(Selectable* control) {
    focused_ = control;
    chosen_ = control;
    ringVisible_ = control != nullptr;
    if (!control) return;
    ScrollIntoView(control);
    chosenCentre_ = Centre(control->rectTransform()->ScreenBounds());
}

void KeyboardFocus::ClearFocus() {
    focused_ = nullptr;
    chosen_ = nullptr;
    ringVisible_ = false;
}

std::vector<Selectable*> KeyboardFocus::Reachable() const {
    std::vector<Selectable*> out;
    for (Selectable* s : FindObjectsOfType<Selectable>())
        if (Pressable(*s) && CanReach(*s)) out.push_back(s);
    // Reading order: rows from the top (screen y grows upwards), then left to right. Centres
    // within a few pixels of height count as one row.
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vector2 ca = Centre(a->rectTransform()->ScreenBounds());
        const Vector2 cb = Centre(b->rectTransform()->ScreenBounds());
        if (std::abs(ca.y - cb.y) > 8.f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

void KeyboardFocus::MoveNext(bool backwards) {
    const std::vector<Selectable*> controls = Reachable();
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), focused());
    const int n = static_cast<int>(controls.size());
    int index = 0;
    if (at == controls.end())
        index = backwards ? n - 1 : 0;
    else
        index = (static_cast<int>(at - controls.begin()) + (backwards ? n - 1 : 1)) % n;
    Focus(controls[index]);
}

void KeyboardFocus::Move(Direction direction) {
    const std::vector<Selectable*> controls = Reachable();
    Selectable* from = focused();
    if (!from || std::find(controls.begin(), controls.end(), from) == controls.end()) {
        if (!controls.empty()) Focus(controls.front());
        return;
    }
    const Vector2 dir = direction == Direction::Up     ? Vector2{0.f, 1.f}
                        : direction == Direction::Down ? Vector2{0.f, -1.f}
                        : direction == Direction::Left ? Vector2{-1.f, 0.f}
                                                       : Vector2{1.f, 0.f};
    const Vector2 c0 = Centre(from->rectTransform()->ScreenBounds());
    Selectable* best = nullptr;
    float bestScore = 0.f;
    for (Selectable* s : controls) {
        if (s == from) continue;
        const Vector2 c = Centre(s->rectTransform()->ScreenBounds());
        const float dx = c.x - c0.x, dy = c.y - c0.y;
        const float along = dx * dir.x + dy * dir.y;
        const float across = std::abs(dx * dir.y - dy * dir.x);
        // Within about 60 degrees of the direction; nearer and straighter wins.
        if (along < 1.f || across > along * 1.8f) continue;
        const float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

bool KeyboardFocus::PressFocused() {
    Selectable* control = focused();
    if (!control || !CanReach(*control)) return false;
    Focus(control);
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->Press();
        return true;
    }
    if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        toggle->SetIsOn(!toggle->isOn());
        return true;
    }
    return false;
}

bool KeyboardFocus::PressCancel() {
    for (FocusCancel* mark : FindObjectsOfType<FocusCancel>()) {
        auto* button = mark->gameObject().GetComponent<Button>();
        if (button && CanReach(*button)) {
            button->Press();
            return true;
        }
    }
    return false;
}

void KeyboardFocus::ScrollIntoView(Selectable* control) {
    ScrollRect* scroll = EnclosingScroll(*control);
    RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!viewport || !content || content->rect().height <= 0.f) return;
    const Rect v = viewport->ScreenBounds();
    const Rect b = control->rectTransform()->ScreenBounds();
    // Screen pixels per content unit, to turn the overlap into the scroll's own units.
    const float scale = content->ScreenBounds().height / content->rect().height;
    if (scale <= 0.f) return;
    if (b.y < v.y)
        scroll->ScrollBy((v.y - b.y) / scale);
    else if (b.y + b.height > v.y + v.height)
        scroll->ScrollBy(-(b.y + b.height - v.y - v.height) / scale);
}

void KeyboardFocus::Update() {
    // A pointer press means the player is using it: the ring goes until the next key.
    bool pointer = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount(); ++i)
        pointer = pointer || Input::GetTouch(i).phase == TouchPhase::Began;
    if (pointer) ringVisible_ = false;

    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool idle = !ringVisible();
    if (Input::GetKeyDown(KeyCode::Tab)) {
        MoveNext(shift);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        // With the ring up over a screen whose arrows belong elsewhere (the board), Escape
        // first hands the keys back to it; otherwise it closes or goes back.
        if (!idle && ArrowsElsewhere())
            ClearFocus();
        else if (!PressCancel())
            ClearFocus();
    } else if (!Input::anyKeyDown() || (idle && ArrowsElsewhere())) {
        // (No key, no question: the answer may cost a raycast.)
        return;
    } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        if (!ringVisible() || !PressFocused()) MoveNext(false);
    } else if (Input::GetKeyDown(KeyCode::UpArrow)) {
        Move(Direction::Up);
    } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
        Move(Direction::Down);
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        Move(Direction::Left);
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        Move(Direction::Right);
    }
}

void KeyboardFocus::LateUpdate() {
    // The chosen control was covered (a dialog opened over it) or went away: the ring goes to
    // the reachable control nearest to where it was, so the keys keep working. A covered control
    // is remembered, and the ring goes back to it once the dialog over it has closed.
    if (ringVisible_) {
        Selectable* chosen = chosen_.get();
        if (chosen && CanReach(*chosen)) {
            focused_ = chosen;
            chosenCentre_ = Centre(chosen->rectTransform()->ScreenBounds());
        } else {
            if (chosen && (covered_.empty() || covered_.back().get() != chosen)) {
                covered_.emplace_back(chosen);
                if (covered_.size() > kRemembered) covered_.erase(covered_.begin());
            }
            while (!covered_.empty() && !covered_.back()) covered_.pop_back();
            Selectable* back = covered_.empty() ? nullptr : covered_.back().get();
            if (back && back != chosen && CanReach(*back)) {
                covered_.pop_back();
                Focus(back);
            } else {
                focused_ = Nearest(chosenCentre_);
            }
        }
    }
    PlaceRing();
}

Selectable* KeyboardFocus::Nearest(Vector2 point) const {
    Selectable* nearest = nullptr;
    float best = 0.f;
    for (Selectable* s : Reachable()) {
        const Vector2 c = Centre(s->rectTransform()->ScreenBounds());
        const float d = (c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y);
        if (!nearest || d < best) {
            nearest = s;
            best = d;
        }
    }
    return nearest;
}

}  // namespace engine
