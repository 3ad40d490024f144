#pragma once
// A component with its own list of observers, told of its events in the order they were added.
#include <any>
#include <vector>

#include "framework/IObserver.h"
#include "framework/MyBehaviour.h"

namespace Korvo {

class Subject : public MyBehaviour {
  public:
    // Appends, duplicates included. Changing the list while it is being notified is refused.
    void AddObserver(IObserver* observer);
    // Removes the first occurrence.
    void RemoveObserver(IObserver* observer);
    std::size_t ObserverCount() const { return _observers.size(); }

  protected:
    void NotifyObservers(EnumEventID eventID, const std::any& data);

  private:
    void CheckNotNotifying() const;

    std::vector<IObserver*> _observers;
    bool notifying_ = false;
};

}  // namespace Korvo
