/*
 * Turns the primary pointer's touch phases into calls on UI handlers. A press takes its target
 * from the frame's cached raycast, finds a press owner and a drag owner by walking up the parents,
 * and keeps both until release or Reset. Each owner is a Ref stored beside a raw handler pointer,
 * and the raw pointer may be used only after Live has checked the Ref. Handlers can disable
 * components or this system while they run, so state is copied, cleared or checked again around
 * the calls. The selection is separate from the press and outlives it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layers.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {
// The enabled event systems of this engine, the latest last.
struct EventSystemRegistry {
    std::vector<EventSystem*> enabled;
};
std::vector<EventSystem*>& Enabled() {
    return Engine::Current().services().Get<EventSystemRegistry>().enabled;
}

const Touch* TouchOf(int fingerId) {
    for (const Touch& t : Engine::Current().input().touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Every live PointerHandler on the object is told, enabled or not, which differs from FindHandler.
// IsAlive is asked per component because an earlier handler in the loop may have destroyed a later
// one.
void NotifySelection(GameObject* object, bool selected) {
    if (!object || !object->IsAlive()) return;
    for (const auto& c : object->components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h || !c->IsAlive()) continue;
        Engine::Current().Guarded(c.get(), selected ? "OnSelect" : "OnDeselect", [&] {
            if (selected)
                h->OnSelect();
            else
                h->OnDeselect();
        });
    }
}
}  // namespace

EventSystem::~EventSystem() {
    Engine* engine = Engine::TryCurrent();
    // Destruction may come with no current engine or no registry, so both lookups may give null
    // here. The erase does nothing if OnDisable already took this system out.
    if (auto* registry = engine ? engine->services().Find<EventSystemRegistry>() : nullptr)
        std::erase(registry->enabled, this);
}

EventSystem* EventSystem::current() {
    auto& all = Enabled();
    return all.empty() ? nullptr : all.back();
}

void EventSystem::OnEnable() {
    // Appending makes this the current system; when it is disabled, the one enabled before it
    // takes over again.
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    // Drops a press in progress silently: no OnPointerUp or OnEndDrag is sent.
    Reset();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return hits;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& hits) {
    // Both scratch vectors are shared by all calls and refilled in place, so a Raycast override
    // must not call back into this function.
    static std::vector<GraphicEntry> entries;
    static std::vector<Canvas*> canvases;
    hits.clear();
    Canvas::DrawingOrder(canvases);
    // Canvases and their graphics are both walked backwards, so the last one drawn comes first and
    // hits.front() is the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        entries.clear();
        (*it)->CollectGraphics(entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            const Graphic* g = e->graphic;
            if (!g->raycastTarget() || !e->blocksRaycasts) continue;
            // The clip is in screen pixels, so the point is compared directly, before the
            // graphic's own test has to invert a transform.
            if (e->clipped && !e->clip.Contains(screen)) continue;
            if (!g->Raycast(screen, *e)) continue;
            hits.push_back({e->graphic, &e->graphic->gameObject(), e->canvas});
        }
    }
}

Vector2 EventSystem::PointerPosition() {
    return Engine::Current().input().primaryPointer().position;
}

Vector2 EventSystem::PointerPosition(int pointerId) {
    if (const Touch* t = TouchOf(pointerId)) return t->position;
    return Input::mousePosition().xy();
}

const EventSystem::PointerDecision& EventSystem::Decision() const {
    const std::int64_t frame = Engine::Current().FrameCount();
    // Only a new frame number refreshes the answer; UI that appears or moves later in the same
    // frame does not change it.
    if (frame != decision_.frame) {
        // hits_ is scratch that other raycasts overwrite, so what readers need is copied into
        // decision_.
        RaycastAll(PointerPosition(), hits_);
        decision_.frame = frame;
        decision_.over = !hits_.empty();
        decision_.layers = 0;
        for (const RaycastResult& hit : hits_) {
            const int layer = hit.gameObject ? hit.gameObject->layer() : -1;
            // The range check keeps the shift valid. Hits on layers 0 and 5 give 1 + 32 = 33.
            if (layer >= 0 && layer < Layers::Count) decision_.layers |= 1u << layer;
        }
        decision_.target = hits_.empty() ? nullptr : hits_.front().gameObject;
    }
    return decision_;
}

bool EventSystem::IsPointerOverGameObject() const {
    return Decision().over;
}

std::uint32_t EventSystem::PointerOverLayers() const {
    return Decision().layers;
}

GameObject* EventSystem::PointerTarget() const {
    return Decision().target.get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    std::vector<RaycastResult>& hits = hits_;
    RaycastAll(PointerPosition(pointerId), hits);
    return !hits.empty();
}

// An object that is inactive or lacks the capability is passed over and the walk goes on to its
// parent. A press can thus stop at a button while a drag from the same point reaches the list
// around it. owner is written only on success, so callers start it at null.
PointerHandler* EventSystem::FindHandler(GameObject* object, Capability capability,
                                         Component** owner) {
    for (GameObject* go = object; go; go = go->parentObject()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
            const bool takes = capability == Capability::Press  ? h->HandlesPress()
                               : capability == Capability::Drag ? h->HandlesDrag()
                                                                : h->HandlesScroll();
            if (!takes) continue;
            if (owner) *owner = c.get();
            return h;
        }
    }
    return nullptr;
}

PointerHandler* EventSystem::Live(const Ref<Component>& owner, PointerHandler* handler) const {
    Component* c = owner.get();
    return c && c->isActiveAndEnabled() ? handler : nullptr;
}

template <class F>
void EventSystem::Deliver(const Ref<Component>& owner, const char* hook, F&& f) {
    // A failing handler is logged under its own component; the pointer goes on working.
    if (Component* c = owner.get()) Engine::Current().Guarded(c, hook, std::forward<F>(f));
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the notifications, so a handler that asks for the selection sees the new one,
    // and selecting the same object again returns early.
    selected_ = object;
    NotifySelection(old, false);
    NotifySelection(object, true);
}

void EventSystem::Reset() {
    pressing_ = false;
    press_ = nullptr;
    pressOwner_.reset();
    drag_ = nullptr;
    dragOwner_.reset();
    data_ = {};
}

void EventSystem::Update() {
    const Touch* t = Engine::Current().input().primaryPointer().touch;
    if (t) {
        switch (t->phase) {
            case TouchPhase::Began:
                // A new touch while a press is still open means its release was not seen; the old
                // press is cancelled at its last position, without a click.
                if (pressing_) PointerUp(data_.position, true);
                PointerDown(t->position);
                break;
            case TouchPhase::Moved:
                if (pressing_) PointerMove(t->position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (pressing_) PointerUp(t->position, t->phase == TouchPhase::Canceled);
                break;
        }
    } else if (pressing_) {
        PointerUp(data_.position, true);  // the pointer went away without a release
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    // The wheel works at the mouse position, with or without a press.
    if (wheel.x != 0.f || wheel.y != 0.f) Scroll(Input::mousePosition().xy(), wheel);
}

void EventSystem::PointerDown(Vector2 position) {
    Reset();
    pressing_ = true;
    data_.position = position;
    data_.pressPosition = position;
    // The press is at the primary pointer: this frame's decision names what it went down on.
    GameObject* hit = PointerTarget();
    data_.pointerCurrentRaycast = hit;

    Component* pressOwner = nullptr;
    Component* dragOwner = nullptr;
    press_ = FindHandler(hit, Capability::Press, &pressOwner);
    pressOwner_ = pressOwner;
    drag_ = FindHandler(hit, Capability::Drag, &dragOwner);
    dragOwner_ = dragOwner;

    // A press that finds no press handler clears the selection. This runs OnDeselect and OnSelect,
    // which may disable the owner, hence the Live check after it.
    SetSelectedGameObject(pressOwner ? &pressOwner->gameObject() : nullptr);
    if (PointerHandler* h = Live(pressOwner_, press_))
        Deliver(pressOwner_, "OnPointerDown", [&] { h->OnPointerDown(data_); });
}

void EventSystem::PointerMove(Vector2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    // The distance is measured from the press point, not the last move. With the default threshold
    // of 10, going from (100, 100) to (106, 108) is exactly 10 and starts a drag. If one component
    // owns both press and drag, its press stays open and the release can still click.
    if (!data_.dragging && Live(dragOwner_, drag_) &&
        Vector2::Distance(position, data_.pressPosition) >= dragThreshold_) {
        data_.dragging = true;
        // The drag belongs to another handler (a list around a button): the press is over.
        if (PointerHandler* p = Live(pressOwner_, press_); p && pressOwner_ != dragOwner_) {
            // The copy keeps the owner reachable after the members are cleared; with press_ null,
            // the later release sends no second OnPointerUp and no click.
            const Ref<Component> owner = pressOwner_;
            press_ = nullptr;
            pressOwner_.reset();
            Deliver(owner, "OnPointerUp", [&] { p->OnPointerUp(data_); });
        }
        if (PointerHandler* d = Live(dragOwner_, drag_))
            Deliver(dragOwner_, "OnBeginDrag", [&] { d->OnBeginDrag(data_); });
    }
    // Checked afresh because OnBeginDrag may have reset the press. Otherwise the move that starts
    // the drag also sends its first OnDrag.
    if (data_.dragging) {
        if (PointerHandler* d = Live(dragOwner_, drag_))
            Deliver(dragOwner_, "OnDrag", [&] { d->OnDrag(data_); });
    }
}

void EventSystem::PointerUp(Vector2 position, bool canceled) {
    data_.delta = position - data_.position;
    data_.position = position;
    // The press is over before any handler runs, so a failing handler leaves no stale press.
    const PointerEventData data = data_;
    const Ref<Component> pressOwner = pressOwner_;
    const Ref<Component> dragOwner = dragOwner_;
    PointerHandler* press = Live(pressOwner_, press_);
    // A drag owner that never passed the threshold gets no OnEndDrag, having had no OnBeginDrag.
    PointerHandler* drag = data_.dragging ? Live(dragOwner_, drag_) : nullptr;
    Reset();
    if (press) {
        Deliver(pressOwner, "OnPointerUp", [&] { press->OnPointerUp(data); });
        // OnPointerUp may have disabled or destroyed the owner, so it is checked again before the
        // click.
        if (!canceled && Live(pressOwner, press)) {
            // Released at the primary pointer: this frame's decision says what it is over.
            GameObject* hit = PointerTarget();
            Component* upOwner = nullptr;
            FindHandler(hit, Capability::Press, &upOwner);
            // Owners are compared, not hit objects, so going down on a button's label and up on
            // its background still clicks.
            if (upOwner && upOwner == pressOwner.get())
                Deliver(pressOwner, "OnPointerClick", [&] { press->OnPointerClick(data); });
        }
    }
    if (drag && Live(dragOwner, drag))
        Deliver(dragOwner, "OnEndDrag", [&] { drag->OnEndDrag(data); });
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    std::vector<RaycastResult>& hits = hits_;
    RaycastAll(position, hits);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    Component* owner = nullptr;
    if (PointerHandler* h = FindHandler(hit, Capability::Scroll, &owner)) {
        // Fresh event data keeps a wheel turn from disturbing a press in progress.
        PointerEventData data;
        data.position = position;
        data.scrollDelta = delta;
        data.pointerCurrentRaycast = hit;
        Deliver(Ref<Component>(owner), "OnScroll", [&] { h->OnScroll(data); });
    }
}

}  // namespace engine
