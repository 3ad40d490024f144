#pragma once
// A dispatcher of events by id: listeners register a callback per id, anyone posts an id with
// one optional argument of any type. It makes itself on first access, on an object named
// "Singleton - EventDispatcher" that does not survive scene loads, so a scene load starts it
// afresh with no listeners.
#include <any>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/EnumEventID.h"

namespace Korvo {

class EventDispatcher final : public engine::Component {
  public:
    // Give a callback an identity (engine::Bind, or a key object) to be able to remove it.
    using Callback = engine::Delegate<const std::any&>;

    static EventDispatcher* Instance();
    // Whether a live dispatcher exists; never makes one.
    static bool HasInstance();

    // Registering the same callback twice makes it run twice per post.
    void RegisterListener(EnumEventID eventID, Callback callback);
    // Removes the last registration of `callback`; the id's entry stays, even when empty.
    void RemoveListener(EnumEventID eventID, const Callback& callback);
    // Calls the id's callbacks in registration order. A callback that throws stops the rest and
    // the failure reaches the poster.
    void PostEvent(EnumEventID eventID, const std::any& param = {});
    void ClearAllListener() { _listeners.clear(); }

    // Whether the id has an entry (registered at some time and not removed by a post).
    bool HasEntry(EnumEventID eventID) const { return _listeners.count(eventID) > 0; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<EnumEventID, std::vector<Callback>> _listeners;
};

// Shorthands callable from any component; the first argument is the caller, not used.
class EventDispatcherExtension final {
  public:
    EventDispatcherExtension() = delete;
    static void RegisterListener(const engine::Component* listener, EnumEventID eventID,
                                 EventDispatcher::Callback callback);
    static void RemoveListener(const engine::Component* listener, EnumEventID eventID,
                               const EventDispatcher::Callback& callback);
    static void PostEvent(const engine::Component* listener, EnumEventID eventID,
                          const std::any& param);
    static void PostEvent(const engine::Component* sender, EnumEventID eventID);
};

}  // namespace Korvo
