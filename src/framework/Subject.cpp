/*
 * Calls its observers in list order and throws if the list is changed meanwhile, since that could
 * invalidate the running loop. The pointers are not owned: an observer has to be removed before it
 * is destroyed.
 */
#include "framework/Subject.h"

#include <algorithm>

#include "engine/core/InvalidOperation.h"

namespace Korvo {

void Subject::CheckNotNotifying() const {
    if (notifying_)
        throw engine::InvalidOperation("the observer list was changed while it was being notified");
}

void Subject::AddObserver(IObserver* observer) {
    CheckNotNotifying();
    _observers.push_back(observer);
}

void Subject::RemoveObserver(IObserver* observer) {
    CheckNotNotifying();
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it != _observers.end()) _observers.erase(it);
}

void Subject::NotifyObservers(EnumEventID eventID, const std::any& data) {
    struct Guard {
        bool& flag;
        // Clears the flag even when an observer throws, so the list does not stay locked.
        ~Guard() { flag = false; }
    } guard{notifying_};
    notifying_ = true;
    for (IObserver* observer : _observers) observer->OnNotify(eventID, data);
}

}  // namespace Korvo
