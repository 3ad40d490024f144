/*
 * Passes the frame's unscaled delta to the network, or does nothing while none is set.
 */
#include "sdk/AdNetworkTicker.h"

#include "engine/core/Time.h"
#include "sdk/SimulatedAdNetwork.h"

namespace sdk {

void AdNetworkTicker::Update() {
    if (network_) network_->Tick(engine::Time::unscaledDeltaTime());
}

}  // namespace sdk
