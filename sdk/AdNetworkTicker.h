#pragma once
// Drives a simulated ad network from the frame loop: one object that survives scene loads and
// advances the network by every frame's unscaled time.
#include "engine/core/Component.h"

namespace sdk {

class SimulatedAdNetwork;

class AdNetworkTicker final : public engine::Component {
  public:
    void SetNetwork(SimulatedAdNetwork* network) { network_ = network; }

  protected:
    void Update() override;

  private:
    SimulatedAdNetwork* network_ = nullptr;
};

}  // namespace sdk
