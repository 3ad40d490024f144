#pragma once
#include <any>

#include "framework/EnumEventID.h"

namespace Korvo {

// Told of the events of the subjects it was added to.
class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void OnNotify(EnumEventID eventID, const std::any& data) = 0;
};

}  // namespace Korvo
