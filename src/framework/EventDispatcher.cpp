/*
 * Keeps one dispatcher per engine run in the engine's services and hands posted events to the
 * callbacks stored under their id. Instance() creates the component when none is stored, Awake
 * registers one that came about another way, and OnDestroy empties the slot so that a later
 * Instance() can fill it again. The extension functions go through Instance(), so even a removal
 * or a post made with them can create the dispatcher.
 */
#include "framework/EventDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Korvo {
namespace {

engine::Ref<EventDispatcher>& Stored() {
    // One dispatcher per engine run.
    struct Stored {
        engine::Ref<EventDispatcher> dispatcher;
    };
    return engine::Engine::Current().services().Get<Stored>().dispatcher;
}

}  // namespace

EventDispatcher* EventDispatcher::Instance() {
    if (Stored()) return Stored().get();
    engine::GameObject* go = engine::GameObject::Create("Singleton - EventDispatcher");
    Stored() = go->AddComponent<EventDispatcher>();
    return Stored().get();
}

bool EventDispatcher::HasInstance() {
    return static_cast<bool>(Stored());
}

void EventDispatcher::Awake() {
    engine::Ref<EventDispatcher>& s = Stored();
    // Finding itself already stored is no conflict; a different live dispatcher makes this one
    // destroy its whole object.
    if (s && s.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    s = this;
}

void EventDispatcher::OnDestroy() {
    engine::Ref<EventDispatcher>& s = Stored();
    // A duplicate turned away by Awake also ends up here, and must not clear the slot that belongs
    // to the registered dispatcher.
    if (s.get() == this) {
        ClearAllListener();
        s.reset();
    }
}

void EventDispatcher::RegisterListener(EnumEventID eventID, Callback callback) {
    _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EnumEventID eventID, const Callback& callback) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    std::vector<Callback>& chain = it->second;
    // Searches from the back: with A, B, A registered, removing A leaves A, B.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        if (c->SameTarget(callback)) {
            // A reverse iterator's base() lies one past its element, so stepping once more first
            // gives the forward iterator to the match itself.
            chain.erase(std::next(c).base());
            return;
        }
    }
}

void EventDispatcher::PostEvent(EnumEventID eventID, const std::any& param) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // A copy: callbacks may register or remove listeners while the chain runs.
    const std::vector<Callback> chain = it->second;
    // Since the copy is what runs, a listener removed by an earlier callback is still called in
    // this post, and one added now waits for the next.
    for (const Callback& callback : chain) callback(param);
}

void EventDispatcherExtension::RegisterListener(const engine::Component*, EnumEventID eventID,
                                                EventDispatcher::Callback callback) {
    EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::RemoveListener(const engine::Component*, EnumEventID eventID,
                                              const EventDispatcher::Callback& callback) {
    EventDispatcher::Instance()->RemoveListener(eventID, callback);
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EnumEventID eventID,
                                         const std::any& param) {
    EventDispatcher::Instance()->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(const engine::Component*, EnumEventID eventID) {
    // Listeners receive an empty std::any, so they should test has_value() before a by-value
    // any_cast, which would throw.
    EventDispatcher::Instance()->PostEvent(eventID, {});
}

}  // namespace Korvo
