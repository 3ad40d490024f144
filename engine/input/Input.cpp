/*
 * Turns queued raw events into per-frame input state that game code can poll. BeginFrame() clears
 * the previous frame's edges, then applies events in order until one cannot be shown in this
 * frame; that one and those behind it wait for the next. Apply() can mirror the left mouse button
 * to touch 0 and touch 0 to the mouse, and asks both sides with a dry run first, so that an event
 * takes effect on both or on neither. The static Input functions read the current engine's state.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Held keys and buttons are dropped without an up edge. A release that arrives later finds nothing
// held and is ignored.
void InputState::Clear() {
    queue_.clear();
    touches_.clear();
    touchedThisFrame_.clear();
    mouseHeld_ = {};
    mouseDown_ = {};
    mouseUp_ = {};
    keyHeld_ = {};
    keyDown_ = {};
    keyUp_ = {};
    anyKeyDown_ = false;
    text_.clear();
    scroll_ = {};
}

// Stopping at the first refused event, rather than skipping it, keeps the order between keys,
// buttons and touches.
void InputState::BeginFrame() {
    mouseDown_ = {};
    mouseUp_ = {};
    keyDown_ = {};
    keyUp_ = {};
    anyKeyDown_ = false;
    text_.clear();
    scroll_ = {};
    // Finished touches stay listed for the frame in which they ended, so the game can see that
    // phase, and go here.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // These marks limit a key, button or finger to one press or release per frame. They must be
    // cleared before the queue is applied, or the events held back last time would be refused
    // again.
    touchedThisFrame_.clear();
    mouseChanged_ = {};
    keyChanged_ = {};
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

Touch* InputState::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Returns false when the event has to wait for a later frame, and true when it was applied or has
// no effect. With dryRun it gives the same answer but changes nothing.
bool InputState::TouchEvent(int id, RawInputEvent::Type type, Vector2 position, bool dryRun) {
    using T = RawInputEvent::Type;
    // Records presses and releases but not moves, so several moves can merge into one frame.
    const bool changed = std::find(touchedThisFrame_.begin(), touchedThisFrame_.end(), id) !=
                         touchedThisFrame_.end();
    Touch* t = FindTouch(id);
    switch (type) {
        case T::TouchDown:
        case T::MouseDown:
            // A finger that ended in this frame cannot begin again until its old entry has been
            // removed.
            if (changed) return false;
            if (dryRun) return true;
            if (t) {  // a second press of a held pointer: treat as movement
                t->deltaPosition += position - t->position;
                t->position = position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return true;
            }
            touches_.push_back({id, position, {}, TouchPhase::Began});
            touchedThisFrame_.push_back(id);
            return true;
        case T::TouchMove:
        case T::MouseMove:
            // A move of a finger that is not down counts as handled, so it does not block the
            // queue.
            if (!t) return true;
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                t->phase == TouchPhase::Canceled)
                return false;  // the press frame keeps the press position
            if (dryRun) return true;
            // Deltas add up over the frame: moves from x 10 to 14 and then to 20 leave a delta of
            // 10.
            t->deltaPosition += position - t->position;
            t->position = position;
            t->phase = TouchPhase::Moved;
            return true;
        case T::TouchUp:
        case T::MouseUp:
        case T::TouchCancel:
            if (!t) return true;
            // A tap that falls within one frame shows Began first and Ended in the next, because
            // its press has set the mark.
            if (changed || t->phase == TouchPhase::Moved) return false;  // show the move first
            if (dryRun) return true;
            // Assigning is enough: the touch is Stationary here, with a delta of zero.
            t->deltaPosition = position - t->position;
            t->position = position;
            t->phase = type == T::TouchCancel ? TouchPhase::Canceled : TouchPhase::Ended;
            touchedThisFrame_.push_back(id);
            return true;
        default:
            return true;
    }
}

bool InputState::MouseButtonEvent(int button, bool down, Vector2 position, bool dryRun) {
    if (!Valid(button)) return true;
    if (mouseChanged_[button]) return false;
    if (dryRun) return true;
    if (down) {
        // A repeated press leaves the mark unset, so a release can still apply in the same frame.
        if (mouseHeld_[button]) return true;
        mouseHeld_[button] = true;
        mouseDown_[button] = true;
    } else {
        if (!mouseHeld_[button]) return true;
        mouseHeld_[button] = false;
        mouseUp_[button] = true;
    }
    mouseChanged_[button] = true;
    mousePosition_ = position;
    return true;
}

// Touches win over the mouse. The first in the list is the one held longest, as new ones are
// appended. The touch pointer refers into that list, so do not keep it beyond the frame.
PrimaryPointer InputState::primaryPointer() const {
    PrimaryPointer p;
    if (!touches_.empty()) {
        const Touch& t = touches_.front();
        p.touch = &t;
        p.position = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.up;
        return p;
    }
    p.position = mousePosition_;
    p.down = mouseDown_[0];
    p.up = mouseUp_[0];
    p.held = mouseHeld_[0];
    return p;
}

bool InputState::Apply(const RawInputEvent& e) {
    using T = RawInputEvent::Type;
    switch (e.type) {
        case T::MouseDown:
        case T::MouseUp: {
            const bool down = e.type == T::MouseDown;
            const bool asTouch = mouseAsTouch && e.id == 0;
            // Both dry runs come before any change. Otherwise a refusal by the touch would leave
            // the button already changed when the event is tried again.
            if (!MouseButtonEvent(e.id, down, e.position, true)) return false;
            if (asTouch && !TouchEvent(0, e.type, e.position, true)) return false;
            MouseButtonEvent(e.id, down, e.position, false);
            if (asTouch) TouchEvent(0, e.type, e.position, false);
            return true;
        }
        case T::MouseMove: {
            // Without the left button held, a move is mere hovering and changes just the mouse
            // position.
            const bool asTouch = mouseAsTouch && mouseHeld_[0];
            if (asTouch && !TouchEvent(0, e.type, e.position, true)) return false;
            mousePosition_ = e.position;
            if (asTouch) TouchEvent(0, e.type, e.position, false);
            return true;
        }
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel: {
            const bool asMouse = touchAsMouse && e.id == 0;
            if (!TouchEvent(e.id, e.type, e.position, true)) return false;
            // A move changes no button, so the button has no say in whether it can apply.
            if (asMouse && e.type != T::TouchMove &&
                !MouseButtonEvent(0, e.type == T::TouchDown, e.position, true))
                return false;
            TouchEvent(e.id, e.type, e.position, false);
            if (asMouse) {
                if (e.type == T::TouchMove)
                    mousePosition_ = e.position;
                else
                    MouseButtonEvent(0, e.type == T::TouchDown, e.position, false);
            }
            return true;
        }
        case T::Wheel:
            scroll_ += e.position;
            return true;
        case T::KeyDown:
        case T::KeyUp: {
            const std::size_t k = Index(e.key);
            // Index 0 and indices beyond the key arrays are dropped as handled.
            if (k == 0 || k >= kKeys) return true;
            if (keyChanged_[k]) return false;
            const bool down = e.type == T::KeyDown;
            if (down == keyHeld_[k]) return true;  // key repeat, or a release without a press
            keyHeld_[k] = down;
            (down ? keyDown_ : keyUp_)[k] = true;
            if (down) anyKeyDown_ = true;
            keyChanged_[k] = true;
            return true;
        }
        // Text adds up over the frame like the wheel, so it does not hold up the queue.
        case T::Text:
            text_ += e.text;
            return true;
    }
    return true;
}

int Input::touchCount() {
    return static_cast<int>(Engine::Current().input().touches().size());
}
// An index out of range gives a default Touch. The result is a copy and does not follow later
// changes.
Touch Input::GetTouch(int index) {
    const auto& t = Engine::Current().input().touches();
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
PrimaryPointer Input::primaryPointer() {
    return Engine::Current().input().primaryPointer();
}
bool Input::GetMouseButtonDown(int b) {
    return Engine::Current().input().MouseButtonDown(b);
}
bool Input::GetMouseButton(int b) {
    return Engine::Current().input().MouseButton(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Engine::Current().input().MouseButtonUp(b);
}
Vector3 Input::mousePosition() {
    return Engine::Current().input().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return Engine::Current().input().scrollDelta();
}
bool Input::GetKeyDown(KeyCode k) {
    return Engine::Current().input().KeyDown(k);
}
bool Input::GetKey(KeyCode k) {
    return Engine::Current().input().Key(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return Engine::Current().input().KeyUp(k);
}
bool Input::anyKeyDown() {
    return Engine::Current().input().AnyKeyDown();
}
// Holds what was typed for this frame; BeginFrame() empties it before applying new events.
const std::string& Input::inputString() {
    return Engine::Current().input().text();
}

}  // namespace engine
